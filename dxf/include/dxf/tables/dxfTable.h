// Symbol tables of the TABLES section and their entries: LAYER, BLOCK_RECORD and APPID
// are understood; the entries of any other table keep all their groups.
#pragma once

#include <cstdint>

#include "dxf/attributes/dxfXdata.h"
#include "dxf/dxfCommonPart.h"
#include "dxf/dxfRecordHolder.h"
#include "dxf/util/dxfArray.h"

class dxfModel;
class dxfLayer;

class dxfTableEntry : public dxfRecordHolder {
 public:
  enum {
    handleFlag = dxfCommonPart::handleFlag,
    reactorsFlag = dxfCommonPart::reactorsFlag,
    dictionaryFlag = dxfCommonPart::dictionaryFlag,
    ownerSetFlag = dxfCommonPart::ownerFlag,
    xdataFlag = dxfCommonPart::xdataFlag
  };

  dxfTableEntry();
  ~dxfTableEntry() override;

  bool isOfType(int t) const override { return t == dxfTableEntryType || dxfRecordHolder::isOfType(t); }
  bool read(dxfInput& in) override;
  int countRecords() const override { return getNumRecords() + 1; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool shouldWriteRecord(int groupCode) const override;
  // Only the first group 5 (and 6 of an entity) is written with the common groups;
  // later ones (the sort handles of a SORTENTSTABLE) stay in place.
  bool shouldWriteKept(const dxfRecord* record, bool firstOfCode) const override;

  virtual const char* getTableName() const = 0;
  virtual dxfTableEntry* copy(dxfModel* model) const = 0;
  virtual bool copyCommon(dxfTableEntry* target, dxfModel* model) const;

  const char* getOwner() const { return common.getOwner(); }
  void setOwner(const char* text) { common.setOwner(text, recordPool); }
  // Makes the table's handle the entry's owner (the table writer does it for each entry).
  void stampOwner(const char* tableHandle);
  const char* getHandle() const { return getRecordString(5); }
  unsigned getFlags() const { return flags; }
  // Subclass markers (group 100) are written by the kinds that write their own: on for a
  // new entry, and for an entry read from a file only when it carried them (DXF R12 has
  // none).
  void setSubclassMarkers(bool on) { markers = on; }
  bool getSubclassMarkers() const { return markers; }
  int getNumXdata() const { return common.getNumXdata(); }
  dxfXdata* getXdata(int i) const { return common.getXdata(i); }
  int getPosition() const { return position; }
  void setPosition(int p) { position = p; }

  // The entry for a table name, from the pool when one is given; null only when memory
  // runs out.
  static dxfTableEntry* makeTableEntry(const char* tableName, dxfMemHandler* pool);

 protected:
  // 0 and the table name, handle, reactors, extension dictionary and owner.
  bool writeCommon(dxfOutput& out) const;
  // The kept records, then the XDATA blocks.
  bool writeRest(dxfOutput& out) const;

  uint16_t flags = 0x20;
  bool markers = true;
  dxfCommonPart common;
  int position = 0;
};

class dxfLayerTable : public dxfTableEntry {
 public:
  dxfLayerTable();
  ~dxfLayerTable() override;
  int typeId() const override { return dxfLayerTableType; }
  bool isOfType(int t) const override { return t == dxfLayerTableType || dxfTableEntry::isOfType(t); }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override { return getNumRecords() + (layer ? 3 : 2); }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool shouldWriteRecord(int groupCode) const override;
  const char* getTableName() const override { return "LAYER"; }
  dxfTableEntry* copy(dxfModel* model) const override;

  void setLayerName(const char* name, dxfMemHandler* pool = nullptr);
  const char* getLayerName() const { return layerName; }
  // Stores the colour and gives its absolute value to the linked layer.
  void setColorNumber(int16_t colour);
  int16_t getColorNumber() const { return colorNumber; }
  const char* getLinetypeName() const { return linetype; }
  int16_t getLayerFlags() const { return layerFlags; }
  int16_t getLineweight() const { return lineweight; }
  dxfLayer* getLayer() const { return layer; }
  // Links the entry to the model's layer of its name (made when missing).
  void linkLayer(dxfModel* model);

 private:
  int16_t colorNumber = 0;
  char* layerName = nullptr;
  char* linetype;  // the constant "Continuous" until replaced
  char* plotStyle = nullptr;
  int16_t layerFlags = 64;
  int16_t lineweight = -3;
  dxfLayer* layer = nullptr;
  dxfMemHandler* namePool = nullptr;
};

class dxfBlockRecordTable : public dxfTableEntry {
 public:
  dxfBlockRecordTable() = default;
  ~dxfBlockRecordTable() override;
  int typeId() const override { return dxfBlockRecordTableType; }
  bool isOfType(int t) const override { return t == dxfBlockRecordTableType || dxfTableEntry::isOfType(t); }
  bool write(dxfOutput& out) const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getTableName() const override { return "BLOCK_RECORD"; }
  dxfTableEntry* copy(dxfModel* model) const override;

  void setBlockName(const char* name, dxfMemHandler* pool = nullptr);
  const char* getBlockName() const { return blockName; }
  void setLayoutHandle(const char* text, dxfMemHandler* pool = nullptr);
  const char* getLayoutHandle() const { return layoutHandle; }

 private:
  char* blockName = nullptr;
  char* layoutHandle = nullptr;
  dxfMemHandler* namePool = nullptr;
};

class dxfAPPIDTable : public dxfTableEntry {
 public:
  dxfAPPIDTable() = default;
  ~dxfAPPIDTable() override;
  int typeId() const override { return dxfAPPIDTableType; }
  bool isOfType(int t) const override { return t == dxfAPPIDTableType || dxfTableEntry::isOfType(t); }
  bool write(dxfOutput& out) const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool shouldWriteRecord(int groupCode) const override;
  const char* getTableName() const override { return "APPID"; }
  dxfTableEntry* copy(dxfModel* model) const override;

  void setApplicationName(const char* name, dxfMemHandler* pool = nullptr);
  const char* getApplicationName() const { return applicationName; }
  int16_t getAppFlags() const { return appFlags; }

 private:
  char* applicationName = nullptr;
  int16_t appFlags = 0;
  bool seen70 = false;
  bool owner330After70 = false;
  dxfMemHandler* namePool = nullptr;
};

class dxfUnknownTable : public dxfTableEntry {
 public:
  dxfUnknownTable(const char* tableName, dxfMemHandler* pool);
  ~dxfUnknownTable() override;
  int typeId() const override { return dxfUnknownTableType; }
  bool isOfType(int t) const override { return t == dxfUnknownTableType || dxfTableEntry::isOfType(t); }
  bool write(dxfOutput& out) const override;
  const char* getTableName() const override { return tableName; }
  dxfTableEntry* copy(dxfModel* model) const override;

 private:
  char* tableName = nullptr;
  dxfMemHandler* pool;
};

// One symbol table: its header groups and its entries, between 0 TABLE and 0 ENDTAB.
class dxfTable : public dxfBase {
 public:
  explicit dxfTable(dxfMemHandler* pool);
  ~dxfTable() override;
  int typeId() const override { return dxfTableType; }

  // Reads from after 0 TABLE up to and including 0 ENDTAB.
  bool read(dxfInput& in);
  bool write(dxfOutput& out) const;
  dxfTable* copy(dxfModel* model) const;
  int countRecords() const;

  const char* getTableName() const;
  const char* getHandle() const { return handle; }
  void setHandle(const char* text);
  const char* getOwner() const { return owner; }
  int getNumTableEntries() const { return tableEntries.count(); }
  dxfTableEntry* getTableEntry(int idx) const;
  void insertTableEntry(dxfTableEntry* entry, int idx = -1);
  int getPosition() const { return position; }
  void setPosition(int p) { position = p; }
  void renumberEntries();

 private:
  char* handle = nullptr;
  char* owner = nullptr;
  int16_t maxEntries = 0;
  char* name = nullptr;
  dxfArray<dxfTableEntry*> tableEntries;
  dxfArray<dxfRecord*> records;
  dxfMemHandler* pool;
  int position = 0;
};
