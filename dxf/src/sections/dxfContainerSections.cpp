// The sections that hold elements: TABLES, BLOCKS, ENTITIES and OBJECTS.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/entities/dxfBlock.h"
#include "dxf/entities/dxfEntity.h"
#include "dxf/objects/dxfObject.h"
#include "dxf/sections/dxfSection.h"
#include "dxf/tables/dxfTable.h"
#include "dxf/util/dxfAssert.h"
#include "dxf/util/dxfMemHandler.h"
#include "os/avisos.h"

namespace {

// Index of `element` in `list`: its stored position when that is right, else a search.
template <class T>
int locate(dxfArray<T*>& list, T* element) {
  // The stored position is trusted only when it is in range and its slot holds this element.
  // Otherwise a linear search runs, returning -1 if the element is absent.
  int p = element->getPosition();
  if (p >= 0 && p < list.count() && list[p] == element) return p;
  for (int i = 0; i < list.count(); ++i)
    if (list[i] == element) return i;
  return -1;
}

template <class T>
void renumberFrom(dxfArray<T*>& list, int from) {
  // After an insert or removal at index `from`, only the positions from that index onward change.
  for (int i = from; i < list.count(); ++i) list[i]->setPosition(i);
}

// Takes an element out of its container and releases its handle for reuse. Without a
// pool the element is destroyed; with one it is kept until the model goes (its memory
// belongs to the pool).
template <class T>
bool removeFrom(dxfArray<T*>& list, T* element, dxfModel* model, dxfMemHandler* pool, bool& released) {
  // An element that is not in the list returns false and nothing else changes.
  int idx = locate(list, element);
  released = false;
  if (idx < 0) return false;
  bool ok = true;
  if (model) {
    // With a model, the result of releasing the handle becomes the return value. The element is
    // removed from the list either way.
    released = model->getHandleManager().releaseHandle(element);
    ok = released;
  }
  // When a pool is given but no model, the element is only taken out of the list.
  if (!pool) delete element;
  else if (model) model->keepDetached(element);
  list.removeAt(idx);
  renumberFrom(list, idx);
  return ok;
}

// Writes 2 name, every element and 0 ENDSEC.
template <class T>
bool writeAll(dxfOutput& out, const dxfArray<T*>& list, bool named) {
  // `named` is the result of writeName, evaluated by the caller before this runs. If it is false,
  // nothing more is written.
  if (!named) return false;
  for (int i = 0; i < list.count(); ++i)
    if (!list[i]->write(out)) return false;
  return out.writeGroupCode(0) && out.writeString("ENDSEC");
}

template <class T>
int countAll(const dxfArray<T*>& list) {
  // The count starts at 2 and adds each element's own count, so an empty section counts 2.
  int n = 2;
  for (int i = 0; i < list.count(); ++i) n += list[i]->countRecords();
  return n;
}

// Appends (idx < 0) or inserts the element, keeping the positions right.
template <class T>
void insertInto(dxfArray<T*>& list, T* element, int idx) {
  // Appending sets the position to the new last index; with three elements already present, it is
  // 3.
  if (idx < 0) {
    list.append(element);
    element->setPosition(list.count() - 1);
    return;
  }
  // An index equal to the count is allowed and inserts at the end.
  DXF_ASSERT(idx <= list.count());
  list.insertAt(idx, element);
  renumberFrom(list, idx);
}

// What reading the ENTITIES and the OBJECTS sections differs in.
struct EntityKind {
  using Element = dxfEntity;
  static constexpr const char* codeError = "Error reading groupcode: %d.\n";
  static constexpr const char* makeError = "Error creating entity: %s.\n";
  static constexpr const char* readError = "Error reading entity: %s.\n";
  static dxfEntity* make(const char* name, dxfMemHandler* pool) { return dxfEntity::makeEntity(name, pool); }
  static const char* name(const dxfEntity* e) { return e->getEntityName(); }
  static void registerAll(const dxfArray<dxfEntity*>& list, dxfModel* model) {
    // Vertices, attributes and SEQENDs owned by entities have handles too.
    dxfHandles& handles = model->getHandleManager();
    size_t all = 0;
    // This pass only counts entities, nested ones included, so the handle table can be reserved
    // once before the registering pass.
    for (int i = 0; i < list.count(); ++i) dxfEntity::visitAll(list[i], [&](dxfEntity*) { ++all; });
    handles.reserve(all);
    for (int i = 0; i < list.count(); ++i)
      dxfEntity::visitAll(list[i], [&](dxfEntity* e) { handles.registerHandle(e, e->getRecordString(5)); });
  }
};

struct ObjectKind {
  using Element = dxfObject;
  static constexpr const char* codeError = "Error reading objects groupcode: %d.\n";
  static constexpr const char* makeError = "error creating object: %s.\n";
  static constexpr const char* readError = "error reading object: %s.\n";
  static dxfObject* make(const char* name, dxfMemHandler* pool) { return dxfObject::makeObject(name, pool); }
  static const char* name(const dxfObject* o) { return o->getObjectName(); }
  static void registerAll(const dxfArray<dxfObject*>& list, dxfModel* model) {
    // Objects have no nested elements, so the list count is enough to reserve.
    model->getHandleManager().reserve(static_cast<size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i)
      model->getHandleManager().registerHandle(list[i], list[i]->getRecordString(5));
  }
};

// Reads elements up to 0 ENDSEC and makes their handles known to the model.
template <class Kind>
bool readElements(dxfInput& in, dxfArray<typename Kind::Element*>& list) {
  using Element = typename Kind::Element;
  dxfMemHandler* p = in.getMemHandler();
  // The elements gather in a list shared by every read of the thread (no list regrown
  // for each section read); the section then holds them in storage of exactly their
  // number, from the pool when there is one.
  static thread_local std::vector<Element*> gathered;
  // Entries before the mark belong to a read still running on this thread. This read uses only
  // entries after the mark, and at the end it cuts the vector back to the mark.
  const size_t mark = gathered.size();
  list.reset(0);
  bool ok = false;
  for (;;) {
    int code = 0;
    // Every element must begin with group 0. Any other code, or a failed read, stops reading with
    // a warning and leaves ok false.
    if (!in.readGroupCode(code) || code != 0) {
      plataforma::AvisaFormato(Kind::codeError, code);
      break;
    }
    const char* name = in.readString();
    if (!name) {
      plataforma::AvisaFormato(Kind::codeError, code);
      break;
    }
    // Only ENDSEC makes the read succeed. On every other exit the elements read so far are kept,
    // but false is returned.
    if (std::strcmp(name, "ENDSEC") == 0) {
      ok = true;
      break;
    }
    typename Kind::Element* e = Kind::make(name, p);
    if (!e) {
      plataforma::AvisaFormato(Kind::makeError, name);
      break;
    }
    // The element that failed is destroyed. The ones before it stay in the section.
    if (!e->read(in)) {
      plataforma::AvisaFormato(Kind::readError, Kind::name(e));
      dxfDestroy(e, p);
      break;
    }
    // The position counts from the mark, so it equals the element's index in the final list.
    e->setPosition(static_cast<int>(gathered.size() - mark));
    gathered.push_back(e);
  }
  const int n = static_cast<int>(gathered.size() - mark);
  // Pool memory is used only when there is a pool and at least one element. With no pool, no
  // elements, or a failed allocation, the list grows itself below.
  void* memory =
      p && n > 0 ? p->allocMem(sizeof(Element*) * static_cast<size_t>(n), alignof(Element*)) : nullptr;
  if (memory) {
    std::copy(gathered.begin() + static_cast<std::ptrdiff_t>(mark), gathered.end(),
              static_cast<Element**>(memory));
    // adopt takes the pool block directly; with 5 elements, 5 pointers are copied into it.
    list.adopt(static_cast<Element**>(memory), n);
  } else {
    list.reset(n);
    for (size_t i = mark; i < gathered.size(); ++i) list.append(gathered[i]);
  }
  gathered.resize(mark);
  // Handles are registered for whatever was read, even when the read failed.
  if (dxfModel* model = in.getModel()) Kind::registerAll(list, model);
  return ok;
}

}  // namespace

// ---------------------------------------------------------------- ENTITIES

dxfEntitiesSection::~dxfEntitiesSection() {
  for (int i = 0; i < entities.count(); ++i) dxfDestroy(entities[i], pool);
}

bool dxfEntitiesSection::read(dxfInput& in) { return readElements<EntityKind>(in, entities); }

bool dxfEntitiesSection::write(dxfOutput& out) const { return writeAll(out, entities, writeName(out)); }

int dxfEntitiesSection::countRecords() const { return countAll(entities); }

dxfEntity* dxfEntitiesSection::getEntity(int idx) const {
  DXF_ASSERT(idx >= 0 && idx < this->entities.count());
  return entities[idx];
}

void dxfEntitiesSection::insertEntity(dxfEntity* entity, int idx) { insertInto(entities, entity, idx); }

// With a model, the result is false when the handle could not be released, even though the entity
// has already left the list.
bool dxfEntitiesSection::removeEntity(dxfEntity* entity, dxfModel* model) {
  bool released;
  return removeFrom(entities, entity, model, pool, released);
}

void dxfEntitiesSection::resolveReferences(dxfModel* model) {
  for (int i = 0; i < entities.count(); ++i) entities[i]->resolveReferences(model);
}

void dxfEntitiesSection::renumber() { renumberFrom(entities, 0); }

// ---------------------------------------------------------------- OBJECTS

dxfObjectsSection::~dxfObjectsSection() {
  for (int i = 0; i < objects.count(); ++i) dxfDestroy(objects[i], pool);
}

bool dxfObjectsSection::read(dxfInput& in) { return readElements<ObjectKind>(in, objects); }

bool dxfObjectsSection::write(dxfOutput& out) const { return writeAll(out, objects, writeName(out)); }

int dxfObjectsSection::countRecords() const { return countAll(objects); }

dxfObject* dxfObjectsSection::getObject(int idx) const {
  DXF_ASSERT(idx >= 0 && idx < this->objects.count());
  return objects[idx];
}

void dxfObjectsSection::insertObject(dxfObject* object, int idx) { insertInto(objects, object, idx); }

bool dxfObjectsSection::removeObject(dxfObject* object, dxfModel* model) {
  bool released;
  return removeFrom(objects, object, model, pool, released);
}

void dxfObjectsSection::renumber() { renumberFrom(objects, 0); }

// ---------------------------------------------------------------- TABLES

dxfTablesSection::~dxfTablesSection() {
  // Tables are released with delete, matching the plain new in read.
  for (int i = 0; i < tables.count(); ++i) delete tables[i];
}

bool dxfTablesSection::read(dxfInput& in) {
  dxfMemHandler* p = in.getMemHandler();
  bool ok = false;
  for (;;) {
    int code = 0;
    if (!in.readGroupCode(code) || code != 0) {
      plataforma::AvisaFormato("Error reading groupcode: %d\n", code);
      break;
    }
    const char* text = in.readString();
    if (!text) {
      plataforma::AvisaFormato("Error reading groupcode: %d\n", code);
      break;
    }
    if (std::strcmp(text, "ENDSEC") == 0) {
      ok = true;
      break;
    }
    // Only TABLE items may appear here. Any other name stops the read with ok false.
    if (std::strcmp(text, "TABLE") != 0) {
      plataforma::AvisaFormato("unexpected string.\n");
      break;
    }
    // Tables are made on the heap, not in the pool.
    dxfTable* t = dxfSinExcepcion([&] { return new dxfTable(p); });
    if (!t) {
      plataforma::AvisaFormato("error creating table: %s\n", text);
      break;
    }
    if (!t->read(in)) {
      plataforma::AvisaFormato("error reading table: %s.\n", t->getTableName() ? t->getTableName() : "");
      delete t;
      break;
    }
    insertTable(t);
  }
  // Each table and each of its entries is registered by handle, even after a failed read.
  if (dxfModel* model = in.getModel()) {
    dxfHandles& handles = model->getHandleManager();
    for (int i = 0; i < tables.count(); ++i) {
      handles.registerHandle(tables[i], tables[i]->getHandle());
      for (int j = 0; j < tables[i]->getNumTableEntries(); ++j) {
        dxfTableEntry* entry = tables[i]->getTableEntry(j);
        handles.registerHandle(entry, entry->getRecordString(5));
      }
    }
  }
  return ok;
}

bool dxfTablesSection::write(dxfOutput& out) const { return writeAll(out, tables, writeName(out)); }

int dxfTablesSection::countRecords() const { return countAll(tables); }

dxfTable* dxfTablesSection::getTable(int idx) const {
  DXF_ASSERT(idx >= 0 && idx < this->tables.count());
  return tables[idx];
}

void dxfTablesSection::insertTable(dxfTable* table, int idx) { insertInto(tables, table, idx); }

bool dxfTablesSection::removeTable(dxfTable* table, dxfModel* model) {
  // Tables are always heap objects: they are destroyed whatever the pool.
  bool released;
  bool ok = removeFrom(tables, table, model, nullptr, released);
  // Success needs a model that released the handle. With no model this returns false, after the
  // table has already been deleted.
  return ok && released;
}

void dxfTablesSection::renumber() {
  renumberFrom(tables, 0);
  // Table positions are renumbered first, then each table renumbers its own entries.
  for (int i = 0; i < tables.count(); ++i) tables[i]->renumberEntries();
}

// ---------------------------------------------------------------- BLOCKS

dxfBlocksSection::~dxfBlocksSection() {
  for (int i = 0; i < blocks.count(); ++i) dxfDestroy(blocks[i], pool);
}

bool dxfBlocksSection::read(dxfInput& in) {
  dxfMemHandler* p = in.getMemHandler();
  dxfModel* model = in.getModel();
  bool ok = false;
  for (;;) {
    int code = 0;
    if (!in.readGroupCode(code) || code != 0) {
      plataforma::AvisaFormato("Error reading groupcode: %d\n", code);
      break;
    }
    const char* name = in.readString();
    if (!name) {
      plataforma::AvisaFormato("Error reading groupcode: %d\n", code);
      break;
    }
    if (std::strcmp(name, "ENDSEC") == 0) {
      ok = true;
      break;
    }
    if (std::strcmp(name, "BLOCK") != 0) {
      plataforma::AvisaFormato("Unexpected string.\n");
      break;
    }
    // The block is built by the entity factory from the name "BLOCK" and used as a dxfBlock.
    dxfEntity* e = dxfEntity::makeEntity(name, p);
    if (!e) {
      plataforma::AvisaFormato("error creating block: %s\n", name);
      break;
    }
    auto* block = static_cast<dxfBlock*>(e);
    if (!block->read(in)) {
      plataforma::AvisaFormato("error reading block: %s.\n", block->getName() ? block->getName() : "");
      // Its name must not lead to a destroyed block.
      if (model && block->getName() && model->findBlockReference(block->getName()) == block)
        model->addBlockReference(block->getName(), nullptr);
      dxfDestroy(block, p);
      break;
    }
    insertBlock(block);
  }
  // Every element of the blocks, their entities included, is known by its handle.
  if (model) {
    dxfHandles& handles = model->getHandleManager();
    for (int i = 0; i < blocks.count(); ++i)
      dxfEntity::visitAll(blocks[i], [&](dxfEntity* e) { handles.registerHandle(e, e->getRecordString(5)); });
  }
  return ok;
}

bool dxfBlocksSection::write(dxfOutput& out) const { return writeAll(out, blocks, writeName(out)); }

int dxfBlocksSection::countRecords() const { return countAll(blocks); }

// The new section uses the model's pool when there is one. A block whose copy fails is left out,
// with nothing reported.
dxfBlocksSection* dxfBlocksSection::copy(dxfModel* model) const {
  auto* c = new dxfBlocksSection(model ? model->getMemHandler() : nullptr);
  for (int i = 0; i < blocks.count(); ++i)
    if (dxfEntity* b = blocks[i]->copy(model)) c->insertBlock(static_cast<dxfBlock*>(b));
  return c;
}

dxfBlock* dxfBlocksSection::getBlock(int idx) const {
  DXF_ASSERT(idx >= 0 && idx < this->blocks.count());
  return blocks[idx];
}

void dxfBlocksSection::insertBlock(dxfBlock* block, int idx) { insertInto(blocks, block, idx); }

bool dxfBlocksSection::removeBlock(dxfBlock* block, dxfModel* model) {
  // The block's stored position is trusted rather than searched. If the slot holds another block,
  // the result is false and nothing changes.
  const int idx = block->getPosition();
  DXF_ASSERT(idx >= 0 && idx < this->blocks.count());
  if (blocks[idx] != block) return false;
  // The name stays known, but no longer leads to the block.
  if (model && block->getName() && model->findBlockReference(block->getName()) == block)
    model->addBlockReference(block->getName(), nullptr);
  bool released;
  // Success needs the handle to be released, so without a model this returns false after the block
  // has already been removed.
  return removeFrom(blocks, block, model, pool, released) && released;
}

void dxfBlocksSection::resolveReferences(dxfModel* model) {
  for (int i = 0; i < blocks.count(); ++i) blocks[i]->resolveReferences(model);
}

void dxfBlocksSection::renumber() { renumberFrom(blocks, 0); }
