// Hash table from texts to pointers. It owns its entries and its copies of the keys, not
// the values. The buckets grow with the entries.
#pragma once

// One allocation per entry: the key's characters follow the entry.
struct dxfDictEntry {
  dxfDictEntry* next;
  void* value;
  char key[1];
};

class dxfDict {
 public:
  explicit dxfDict(int buckets);
  ~dxfDict();
  dxfDict(const dxfDict&) = delete;
  dxfDict& operator=(const dxfDict&) = delete;

  // Enters or replaces key → value. True when a new entry was made; false when the key was
  // present (its value replaced) or the entry could not be made. `storedKey` receives the
  // dictionary's own copy of the key (null when the entry could not be made).
  bool enter(const char* key, void* value, const char*& storedKey);
  // The same, answering the stored key.
  const char* enter(const char* key, void* value);
  bool find(const char* key, void*& value) const;
  const char* findKey(const char* key) const;
  // Takes the key out; true when it was present.
  bool remove(const char* key);
  void clear();

  int numEntries() const { return entries; }
  int numBuckets() const { return buckets; }
  unsigned bucketOf(const char* key) const;

 private:
  dxfDictEntry* lookup(const char* key) const;
  void grow();
  int buckets;
  int entries = 0;
  dxfDictEntry** table;
};
