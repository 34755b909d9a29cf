// Sections of a DXF file, each between 0 SECTION / 2 name and 0 ENDSEC: HEADER, CLASSES,
// TABLES, BLOCKS, ENTITIES, OBJECTS, and any other section kept as raw records.
#pragma once

#include "dxf/records/dxfRecord.h"
#include "dxf/util/dxfArray.h"
#include "dxf/util/dxfBase.h"

class dxfInput;
class dxfOutput;
class dxfModel;
class dxfMemHandler;
class dxfClass;
class dxfTable;
class dxfEntity;
class dxfBlock;
class dxfObject;

class dxfSection : public dxfBase {
 public:
  explicit dxfSection(dxfMemHandler* p) : pool(p) {}
  bool isOfType(int t) const override { return t == dxfSectionType || dxfBase::isOfType(t); }
  virtual const char* getSectionName() const = 0;
  // Reads the body after the 2 name pair, up to and including 0 ENDSEC.
  virtual bool read(dxfInput& in) = 0;
  // Writes 2 name, the body and 0 ENDSEC.
  virtual bool write(dxfOutput& out) const = 0;
  virtual int countRecords() const = 0;

  // Sections are always heap objects; their contents may come from `pool`.
  static dxfSection* makeSection(const char* name, dxfMemHandler* pool);
  dxfMemHandler* getPool() const { return pool; }

 protected:
  bool writeName(dxfOutput& out) const;
  dxfMemHandler* pool;
};

class dxfHeaderSection : public dxfSection {
 public:
  explicit dxfHeaderSection(dxfMemHandler* p) : dxfSection(p), records(0) {}
  ~dxfHeaderSection() override;
  int typeId() const override { return dxfHeaderSectionType; }
  bool isOfType(int t) const override { return t == dxfHeaderSectionType || dxfSection::isOfType(t); }
  const char* getSectionName() const override { return "HEADER"; }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override { return records.count() + 2; }

  // Copies the groups of the variable `name` (at most maxCount); -1 when it is missing.
  int getVariable(const char* name, int* codes, dxfRecordValue* values, int maxCount) const;
  // Sets the groups of the variable, appending it (with groups of the given codes) when
  // missing. Returns the number of values set.
  int setVariable(const char* name, const int* codes, const dxfRecordValue* values, int count,
                  dxfMemHandler* pool);
  int getNumRecords() const { return records.count(); }
  dxfRecord* getRecord(int i) const { return records[i]; }

 private:
  int findVariable(const char* name) const;
  dxfArray<dxfRecord*> records;
};

class dxfClassesSection : public dxfSection {
 public:
  explicit dxfClassesSection(dxfMemHandler* p) : dxfSection(p), classes(0) {}
  ~dxfClassesSection() override;
  int typeId() const override { return dxfClassesSectionType; }
  bool isOfType(int t) const override { return t == dxfClassesSectionType || dxfSection::isOfType(t); }
  const char* getSectionName() const override { return "CLASSES"; }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  int getNumClasses() const { return classes.count(); }
  dxfClass* getClass(int i) const { return classes[i]; }

 private:
  dxfArray<dxfClass*> classes;
};

class dxfTablesSection : public dxfSection {
 public:
  explicit dxfTablesSection(dxfMemHandler* p) : dxfSection(p), tables(4) {}
  ~dxfTablesSection() override;
  int typeId() const override { return dxfTablesSectionType; }
  bool isOfType(int t) const override { return t == dxfTablesSectionType || dxfSection::isOfType(t); }
  const char* getSectionName() const override { return "TABLES"; }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;

  int getNumTables() const { return tables.count(); }
  dxfTable* getTable(int idx) const;
  void insertTable(dxfTable* table, int idx = -1);
  bool removeTable(dxfTable* table, dxfModel* model);
  void renumber();

 private:
  dxfArray<dxfTable*> tables;
};

class dxfEntitiesSection : public dxfSection {
 public:
  explicit dxfEntitiesSection(dxfMemHandler* p) : dxfSection(p), entities(4) {}
  ~dxfEntitiesSection() override;
  int typeId() const override { return dxfEntitiesSectionType; }
  bool isOfType(int t) const override { return t == dxfEntitiesSectionType || dxfSection::isOfType(t); }
  const char* getSectionName() const override { return "ENTITIES"; }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;

  int getNumEntities() const { return entities.count(); }
  dxfEntity* getEntity(int idx) const;
  void insertEntity(dxfEntity* entity, int idx = -1);
  bool removeEntity(dxfEntity* entity, dxfModel* model);
  void resolveReferences(dxfModel* model);
  void renumber();

 private:
  dxfArray<dxfEntity*> entities;
};

class dxfObjectsSection : public dxfSection {
 public:
  explicit dxfObjectsSection(dxfMemHandler* p) : dxfSection(p), objects(4) {}
  ~dxfObjectsSection() override;
  int typeId() const override { return dxfObjectsSectionType; }
  bool isOfType(int t) const override { return t == dxfObjectsSectionType || dxfSection::isOfType(t); }
  const char* getSectionName() const override { return "OBJECTS"; }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;

  int getNumObjects() const { return objects.count(); }
  dxfObject* getObject(int idx) const;
  void insertObject(dxfObject* object, int idx = -1);
  bool removeObject(dxfObject* object, dxfModel* model);
  void renumber();

 private:
  dxfArray<dxfObject*> objects;
};

// The BLOCKS section: the block definitions in file order, each with its entities and
// its ENDBLK.
class dxfBlocksSection : public dxfSection {
 public:
  explicit dxfBlocksSection(dxfMemHandler* p) : dxfSection(p), blocks(4) {}
  ~dxfBlocksSection() override;
  int typeId() const override { return dxfBlocksSectionType; }
  bool isOfType(int t) const override { return t == dxfBlocksSectionType || dxfSection::isOfType(t); }
  const char* getSectionName() const override { return "BLOCKS"; }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  // A section holding a copy of every block for `model` (a block whose copy fails is left
  // out).
  dxfBlocksSection* copy(dxfModel* model) const;

  int getNumBlocks() const { return blocks.count(); }
  dxfBlock* getBlock(int idx) const;
  void insertBlock(dxfBlock* block, int idx = -1);
  // True when the block's handle was released (without a pool the block is destroyed).
  bool removeBlock(dxfBlock* block, dxfModel* model);
  void resolveReferences(dxfModel* model);
  void renumber();

 private:
  dxfArray<dxfBlock*> blocks;
};

class dxfUnknownSection : public dxfSection {
 public:
  dxfUnknownSection(const char* name, dxfMemHandler* pool);
  ~dxfUnknownSection() override;
  int typeId() const override { return dxfUnknownSectionType; }
  bool isOfType(int t) const override { return t == dxfUnknownSectionType || dxfSection::isOfType(t); }
  const char* getSectionName() const override { return name; }
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override { return records.count() + 1; }
  int getNumRecords() const { return records.count(); }
  dxfRecord* getRecord(int i) const { return records[i]; }

 private:
  char* name = nullptr;
  dxfArray<dxfRecord*> records;
};
