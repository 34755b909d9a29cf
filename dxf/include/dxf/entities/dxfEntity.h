// Base of every drawing entity: the groups all entities share (layer, colour, handle,
// owner, reactors, extension dictionary, paper space, visibility, linetype, XDATA), the
// entity factory, the reading of runs of entities and the object ↔ world conversions.
#pragma once

#include <cstdint>

#include "dxf/attributes/dxfXdata.h"
#include "dxf/dxfCommonPart.h"
#include "dxf/dxfLayer.h"
#include "dxf/dxfRecordHolder.h"
#include "dxf/util/dxfArray.h"
#include "dxf/util/dxfAssert.h"
#include "dxf/util/dxfMatrix.h"
#include "dxf/util/dxfVec3f.h"

class dxfModel;

class dxfEntity : public dxfRecordHolder {
 public:
  enum {
    deletedFlag = 0x0001,
    readingFlag = 0x0002,
    verticesFollowFlag = 0x0004,
    colorReadFlag = 0x0010,
    subclassMarkersFlag = 0x0020,
    handleFlag = dxfCommonPart::handleFlag,
    reactorsFlag = dxfCommonPart::reactorsFlag,
    dictionaryFlag = dxfCommonPart::dictionaryFlag,
    paperSpaceFlag = 0x0200,
    linetypeFlag = 0x0400,
    ownerReadFlag = dxfCommonPart::ownerFlag,
    xdataFlag = dxfCommonPart::xdataFlag,
    visibilityFlag = 0x4000
  };
  // Kinds of geometry handed out by extractGeometry.
  enum { noGeometry = 0, polygonGeometry = 1, lineStripGeometry = 2, pointGeometry = 3 };
  typedef bool (*TraversalCallback)(dxfTraversalState& state, dxfEntity* entity, void* userData);

  dxfEntity();
  dxfEntity(int sep0, int sep1, int sep2);
  ~dxfEntity() override;

  bool isOfType(int t) const override { return t == dxfEntityType || dxfRecordHolder::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool read(dxfInput& in) override;
  // The kept records, then every XDATA block.
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool shouldWriteRecord(int groupCode) const override;
  // Only the first group 5 (and 6 of an entity) is written with the common groups;
  // later ones (the sort handles of a SORTENTSTABLE) stay in place.
  bool shouldWriteKept(const dxfRecord* record, bool firstOfCode) const override;

  virtual void setLayer(dxfLayer* l) { layer = l ? l : dxfLayer::defaultLayer(); }
  virtual const char* getEntityName() const = 0;
  virtual dxfEntity* copy(dxfModel* model) const = 0;
  virtual bool copyCommon(dxfEntity* destination, dxfModel* model) const;
  virtual void print() const {}
  virtual int extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                              double& thickness);
  virtual bool traverse(dxfTraversalState& state, TraversalCallback callback, void* userData);
  // Once the whole drawing is read: links what the entity names that may come later in
  // the file (an INSERT's block).
  virtual void resolveReferences(dxfModel*) {}
  // Appends the entities this one owns and writes after itself (a block's entities and
  // ENDBLK, a polyline's vertices, an INSERT's attributes, their SEQEND).
  virtual void appendOwned(dxfArray<dxfEntity*>&) const {}
  // The entity and everything it owns, at any depth, in writing order.
  static void collectAll(dxfEntity* entity, dxfArray<dxfEntity*>& list);
  // Calls `visit` on the same elements in the same order, without gathering them.
  template <class Visit>
  static void visitAll(dxfEntity* entity, Visit&& visit) {
    if (!entity) return;
    visit(entity);
    dxfArray<dxfEntity*> owned(0);
    entity->appendOwned(owned);
    for (int i = 0; i < owned.count(); ++i) visitAll(owned[i], visit);
  }

  // Writes the common groups that begin every entity, with the kept records that came
  // before the first subclass marker of the entity's own kind (370, 420, 440 ...).
  bool writeCommon(dxfOutput& out) const;
  // The two halves of dxfEntity::write: the kept records after the common part, and the
  // XDATA blocks.
  bool writeKeptRecords(dxfOutput& out) const;
  bool writeXdata(dxfOutput& out) const;
  bool copyRecords(dxfEntity* destination, dxfModel* model) const;

  dxfLayer* getLayer() const { return layer; }
  const char* getLayerName() const { return layer->name; }
  int16_t getColorNumber() const { return colorNumber; }
  void setColorNumber(int16_t c) { colorNumber = c; }
  const char* getOwner() const { return common.getOwner(); }
  // A copy of the text (in the pool of the entity's records, if any) becomes the owner;
  // null changes nothing.
  void setOwner(const char* text) { common.setOwner(text, recordPool); }
  const char* getHandle() const { return getRecordString(5); }
  int getNumReactors() const { return common.getNumReactors(); }
  const char* getReactor(int i) const { return common.getReactor(i); }
  int getNumDictionaryHandles() const { return common.getNumDictionaryHandles(); }
  const char* getDictionaryHandle(int i) const { return common.getDictionaryHandle(i); }
  int getNumXdata() const { return common.getNumXdata(); }
  dxfXdata* getXdata(int i) const { return common.getXdata(i); }
  void appendXdata(dxfXdata* block);

  unsigned getEntityFlags() const { return entityFlags; }
  void addEntityFlags(unsigned bits) { entityFlags = static_cast<uint16_t>(entityFlags | bits); }
  bool isDeleted() const { return entityFlags & deletedFlag; }
  bool isVisible() const { return visible; }
  void setVisible(bool v);

  // Position in the container that holds the entity (kept by the container).
  int getPosition() const { return position; }
  void setPosition(int p) { position = p; }

  // The entity for a DXF entity name, from the pool when one is given; null only when
  // memory runs out. Names the library does not interpret give an unknown entity.
  static dxfEntity* makeEntity(const char* name, dxfMemHandler* pool);
  // Reads entities until the entity named `stopName` (whose own groups are left to the
  // caller). False on a read failure, after a message on the error stream.
  static bool readEntities(dxfInput& in, dxfArray<dxfEntity*>& entities, const char* stopName);
  static bool copyEntityList(dxfEntity* const* entities, int count, dxfModel* model,
                             dxfArray<dxfEntity*>& list);

  // Object coordinate system of an extrusion direction. A zero direction falls back to
  // the world axes.
  static dxfVec3f arbitraryAxis(const dxfVec3f& extrusion);
  static void ocsMatrix(const dxfVec3f& extrusion, dxfMatrix& m);
  static void ocsToWcs(dxfVec3f& result, const dxfVec3f& point, const dxfVec3f& extrusion);
  static void wcsToOcs(dxfVec3f& result, const dxfVec3f& point, const dxfVec3f& extrusion, double elevation);

 protected:
  void destroyCommon();
  // Index of the first kept record that does not belong to the common part: the first
  // kept subclass marker, or 0 when the entity kept none.
  int commonRecordEnd() const;
  // Writes the kept records with indexes in [from, to), filtered as the entity asks.
  bool writeRecordRange(dxfOutput& out, int from, int to) const;
  // The subclass markers of the entity's own kind are written (flag 0x0020).
  bool writesMarkers() const { return entityFlags & subclassMarkersFlag; }
  bool writeMarker(dxfOutput& out, const char* marker) const;
  dxfMemHandler* stringPool() const { return recordPool; }

  // The small members first: they share the words left over by the base class.
  uint16_t entityFlags = subclassMarkersFlag;
  int16_t colorNumber = 256;
  bool visible = true;
  int position = 0;
  dxfLayer* layer;
  dxfCommonPart common;
};

// Base of the entities with a thickness (39) and an extrusion direction (210, 220, 230).
class dxfExtrusionEntity : public dxfEntity {
 public:
  bool isOfType(int t) const override { return t == dxfExtrusionEntityType || dxfEntity::isOfType(t); }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  int countRecords() const override;

  // 39 when the thickness is not 0; 210, 220, 230 when the direction is not 0, 0, 1.
  bool writeExtrusionData(dxfOutput& out) const;
  void copyExtrusionData(const dxfExtrusionEntity* source);
  dxfVec3f& getExtrusionDir() { return extrusionDir; }
  const dxfVec3f& getExtrusionDir() const { return extrusionDir; }
  void setExtrusionDir(const dxfVec3f& v) { extrusionDir = v; }
  double getThickness() const { return thickness; }
  void setThickness(double t) { thickness = t; }

 protected:
  dxfVec3f extrusionDir{0, 0, 1};
  double thickness = 0;
};

// Base of 3DFACE, SOLID and TRACE: four corners (10-13, 20-23, 30-33).
class dxfFaceEntity : public dxfEntity {
 public:
  bool isOfType(int t) const override { return t == dxfFaceEntityType || dxfEntity::isOfType(t); }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  int countRecords() const override { return dxfEntity::countRecords() + 12; }
  // Corners 0, 1, then 2, 3 (3, 2 when the last two are swapped); a triangle gives 3.
  int extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                      double& thickness) override;

  virtual double getThickness() const { return 0; }
  virtual void getExtrusionDir(dxfVec3f& v) const { v.setValue(0, 0, 1); }
  virtual bool swapsLastTwoVertices() const { return false; }

  bool writeCoords(dxfOutput& out) const;
  void copyCoords(const dxfFaceEntity* source);
  // A quadrilateral when corner 2 differs from corner 3.
  bool isQuad() const { return vertices[2] != vertices[3]; }
  dxfVec3f& getVertex(int i) {
    DXF_ASSERT(i >= 0 && i < 4);
    return vertices[i];
  }

 protected:
  dxfVec3f vertices[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

// An entity the library does not interpret: it keeps its name and all its groups.
class dxfUnknownEntity : public dxfEntity {
 public:
  dxfUnknownEntity(const char* name, dxfMemHandler* pool);
  ~dxfUnknownEntity() override;
  int typeId() const override { return dxfUnknownEntityType; }
  bool isOfType(int t) const override { return t == dxfUnknownEntityType || dxfEntity::isOfType(t); }
  bool write(dxfOutput& out) const override;
  int countRecords() const override { return dxfEntity::countRecords() + 1; }
  const char* getEntityName() const override { return name; }
  dxfEntity* copy(dxfModel* model) const override;

 private:
  char* name = nullptr;  // in the pool of the entity's records, when it has one
};
