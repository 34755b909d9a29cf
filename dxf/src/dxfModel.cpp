/*
 * Holds a DXF drawing in memory: its sections, a table of layers, the comments found between
 * sections, a dictionary of block names and a handle manager. Reading takes comments and sections
 * up to EOF while tracking the largest handle seen, then makes handles unique and resolves
 * references between blocks and entities. Adding an element sends it to the section of its kind,
 * giving it a handle and, for blocks, a BLOCK_RECORD entry and an ENDBLK. Writing first prepares
 * the drawing (own APPID entry, dictionary entries, $HANDSEED) and then writes the comments, every
 * section and EOF. read calls initialise itself, so a model can be read more than once.
 */
#include "dxf/dxfModel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dxf/dxfInput.h"
#include "dxf/dxfOutput.h"
#include "dxf/dxfText.h"
#include "dxf/entities/dxfBlock.h"
#include "dxf/entities/dxfEntity.h"
#include "dxf/objects/dxfDictionary.h"
#include "dxf/objects/dxfObject.h"
#include "dxf/sections/dxfSection.h"
#include "dxf/tables/dxfTable.h"
#include "os/avisos.h"

namespace {
// Bucket count used for both the block-name and layer-name dictionaries.
constexpr int layerBuckets = 101;

// A null on either side gives false. Letters are compared after toupper, and the final check needs
// both strings to end together, so "*MODEL_SPACE" matches "*Model_Space" but "*Model" does not.
bool equalsIgnoringCase(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}
}  // namespace

dxfModel::dxfModel(bool flag)
    : propiedades(nullptr), sections(4), layers(4), comments(4), detached(0), withPool(flag) {
  // Builds the name dictionaries and, when the flag is set, the memory pool.
  initialise();
}

dxfModel::~dxfModel() {
  // clearContents runs before the pool is deleted, because section elements and detached elements
  // may be held in that pool.
  clearContents();
  delete blockNames;
  delete layerNames;
  // The model owns the comment records that read appended.
  for (int i = 0; i < comments.count(); ++i) delete comments[i];
  delete pool;
}

void dxfModel::clearContents() {
  // Sections first: their elements may live in the pool.
  for (int i = 0; i < sections.count(); ++i) delete sections[i];
  // Each count is reset to zero after deleting, so a later call does not free the same pointers
  // again.
  sections.setCount(0);
  for (int i = 0; i < detached.count(); ++i) dxfDestroy(detached[i], pool);
  detached.setCount(0);
  for (int i = 0; i < layers.count(); ++i) delete layers[i];
  layers.setCount(0);
}

void dxfModel::initialise() {
  // Resets the model to empty. Layers are freed in clearContents before layerNames is rebuilt, so
  // no layer outlives the dictionary that stores its name. The handle manager and
  // largestHandleRead start over.
  clearContents();
  delete blockNames;
  delete layerNames;
  delete pool;
  pool = nullptr;
  blockNames = new dxfDict(layerBuckets);
  layerNames = new dxfDict(layerBuckets);
  if (withPool) pool = new dxfMemHandler();
  handles = dxfHandles();
  largestHandleRead = 0;
}

// ---------------------------------------------------------------- lookups

dxfSection* dxfModel::sectionByName(const char* name) const {
  // Exact, case-sensitive match. When a name repeats, the first section with it is returned.
  if (!name) return nullptr;
  for (int i = 0; i < sections.count(); ++i)
    if (std::strcmp(sections[i]->getSectionName(), name) == 0) return sections[i];
  return nullptr;
}

bool dxfModel::sectionIsOfType(int i, int type) const { return sections[i]->isOfType(type); }

dxfTable* dxfModel::tableByName(const char* name) const {
  // Only the first TABLES section is searched.
  auto* tables = static_cast<dxfTablesSection*>(sectionByName("TABLES"));
  if (!tables || !name) return nullptr;
  for (int i = 0; i < tables->getNumTables(); ++i) {
    const char* n = tables->getTable(i)->getTableName();
    if (n && std::strcmp(n, name) == 0) return tables->getTable(i);
  }
  return nullptr;
}

dxfLayerTable* dxfModel::layerEntryByName(const char* name) const {
  dxfTable* table = tableByName("LAYER");
  if (!table || !name) return nullptr;
  // Linear search over the LAYER table's entries, skipping any entry that is not a layer entry.
  for (int i = 0; i < table->getNumTableEntries(); ++i) {
    dxfTableEntry* e = table->getTableEntry(i);
    if (!e->isOfType(dxfLayerTableType)) continue;
    auto* layer = static_cast<dxfLayerTable*>(e);
    if (layer->getLayerName() && std::strcmp(layer->getLayerName(), name) == 0) return layer;
  }
  return nullptr;
}

dxfLayer* dxfModel::layerByName(const char* name) const {
  void* v = nullptr;
  // Finds layers created through addLayer by their name in the hash dictionary, not by looking at
  // LAYER table entries.
  if (!name || !layerNames->find(name, v)) return nullptr;
  return static_cast<dxfLayer*>(v);
}

// An existing name returns that layer unchanged, so colour and flags apply only to a new layer.
// Numbers start at 1: the third layer added gets 3. The layer's name points at the key stored in
// layerNames. If enter fails, the layer is deleted and null is returned.
dxfLayer* dxfModel::addLayer(const char* name, int16_t colour, int16_t flags) {
  if (!name) return nullptr;
  if (dxfLayer* existing = layerByName(name)) return existing;
  auto* layer = new dxfLayer(nullptr, layers.count() + 1, colour, flags);
  const char* stored = layerNames->enter(name, layer);
  if (!stored) {
    delete layer;
    return nullptr;
  }
  layer->name = stored;
  layers.append(layer);
  return layer;
}

void* dxfModel::findReference(const char* handle) const { return handles.objetoDeHandle(handle); }

const char* dxfModel::addBlockReference(const char* name, void* block) {
  // Returns the key text stored in blockNames, or null for a null name.
  return name ? blockNames->enter(name, block) : nullptr;
}

void* dxfModel::findBlockReference(const char* name) const {
  void* v = nullptr;
  // v stays null when the name is not found.
  blockNames->find(name, v);
  return v;
}

const char* dxfModel::findBlockReferenceName(const char* name) const { return blockNames->findKey(name); }

dxfObject* dxfModel::rootDictionary() const {
  // The root dictionary is the first object of the first OBJECTS section.
  auto* objects = static_cast<dxfObjectsSection*>(sectionByName("OBJECTS"));
  if (!objects || objects->getNumObjects() == 0) return nullptr;
  return objects->getObject(0);
}

bool dxfModel::findInDictionary(dxfObject* dictionary, const char* name, const char*& value) const {
  if (!dictionary || !name) return false;
  // A typed dictionary answers through findEntry. Any other object is scanned through its raw
  // records.
  if (dictionary->isOfType(dxfDictionaryType))
    return static_cast<dxfDictionary*>(dictionary)->findEntry(name, value);
  // The entries stay kept records: each group 3 name followed by its handle (330..369).
  int n = dictionary->getNumRecords();
  // Stops one record before the end, so every name has a following record. For the records 3
  // "ACAD_GROUP" and 350 "D", the value becomes "D". The first matching name decides: if a
  // non-handle code follows it, the result is false with no further search.
  for (int i = 0; i + 1 < n; ++i) {
    dxfRecord* r = dictionary->getRecordByIndex(i);
    if (r->getGroupCode() != 3) continue;
    dxfRecordValue v;
    r->getValue(v);
    if (!v.s || std::strcmp(v.s, name) != 0) continue;
    dxfRecord* h = dictionary->getRecordByIndex(i + 1);
    if (h->getGroupCode() < 330 || h->getGroupCode() > 369) return false;
    h->getValue(v);
    value = v.s;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- handles

void dxfModel::noteHandleRead(const char* text) {
  long long v = dxfHandles::numberOf(text);
  // A negative result from numberOf means the text gave no number and is ignored. Otherwise the
  // largest value is kept.
  if (v >= 0 && v >= largestHandleRead) largestHandleRead = v;
}

// "$HANDSEED" names the next free handle: the handles in use end one below it.
void dxfModel::seedRead(dxfHeaderSection* header, long long before) {
  int code;
  dxfRecordValue value;
  // Only a $HANDSEED stored under group code 5 counts.
  if (header->getVariable("$HANDSEED", &code, &value, 1) < 1 || code != 5) return;
  long long seed = dxfHandles::numberOf(value.s);
  // Handles noted while this header was read are dropped in favour of the seed. With before = 0x20
  // and seed 0x100, the result is 0xFF. With seed 0x10, it stays 0x20.
  largestHandleRead = before;
  if (seed - 1 > largestHandleRead) largestHandleRead = seed - 1;
}

const char* dxfElementHandleText::operator()(const dxfBase* element) const {
  // Tables keep their handle in their own field. Record holders keep it as group 5. Other elements
  // give null.
  if (element->isOfType(dxfTableType)) return static_cast<const dxfTable*>(element)->getHandle();
  if (element->isOfType(dxfRecordHolderType))
    return static_cast<const dxfRecordHolder*>(element)->getRecordString(5);
  return nullptr;
}

void dxfModel::setElementHandle(dxfBase* element, const char* text) {
  // Writes the handle to the same place dxfElementHandleText reads it from. Other element kinds
  // are left unchanged.
  if (element->isOfType(dxfTableType)) static_cast<dxfTable*>(element)->setHandle(text);
  else if (element->isOfType(dxfRecordHolderType)) static_cast<dxfRecordHolder*>(element)->setRecord(5, text);
}

bool dxfModel::usesSubclassMarkers() const {
  auto* header = static_cast<dxfHeaderSection*>(sectionByName("HEADER"));
  // When there is no header, no $ACADVER under code 1, or a version not starting with "AC",
  // subclass markers are assumed. Otherwise versions are compared as text: "AC1009" gives false
  // and "AC1015" gives true.
  if (!header) return true;
  int code;
  dxfRecordValue value;
  if (header->getVariable("$ACADVER", &code, &value, 1) < 1 || code != 1 || !value.s) return true;
  // Subclass markers came with AC1012 (R13).
  return std::strncmp(value.s, "AC", 2) != 0 || std::strcmp(value.s, "AC1012") >= 0;
}

dxfTableEntry* dxfModel::modelSpaceRecord() const {
  dxfTable* table = tableByName("BLOCK_RECORD");
  if (!table) return nullptr;
  for (int i = 0; i < table->getNumTableEntries(); ++i) {
    dxfTableEntry* e = table->getTableEntry(i);
    // The first BLOCK_RECORD entry named *Model_Space in any letter case is returned.
    if (e->isOfType(dxfBlockRecordTableType) &&
        equalsIgnoringCase(static_cast<dxfBlockRecordTable*>(e)->getBlockName(), "*Model_Space"))
      return e;
  }
  return nullptr;
}

void dxfModel::giveHandle(dxfBase* element, char* buffer) {
  if (!element || !buffer) return;
  // When assignHandle gives no text, the element keeps its current handle but is still added to
  // its section.
  if (const char* text = handles.assignHandle(element, buffer)) setElementHandle(element, text);
  addElement(element);
}

void dxfModel::addTableEntryWithHandle(dxfTableEntry* entry, char* buffer, dxfTable* table) {
  if (!entry || !buffer) return;
  // With a null table, the entry gets a handle but is not inserted anywhere.
  if (const char* text = handles.assignHandle(entry, buffer)) entry->setRecord(5, text);
  if (!table) return;
  table->insertTableEntry(entry);
  // A layer entry also makes sure a model layer of its name exists: a new one gets colour 7 and
  // flags 0, and an existing one is reused. The entry is then linked to the model.
  if (entry->isOfType(dxfLayerTableType)) {
    auto* layerEntry = static_cast<dxfLayerTable*>(entry);
    if (layerEntry->getLayerName()) addLayer(layerEntry->getLayerName(), 7, 0);
    layerEntry->linkLayer(this);
  }
}

void dxfModel::addElement(dxfBase* element) {
  if (!element) return;
  // The element is routed by its type id. The entity ranges depend on the order of the type ids.
  // Types not listed, or a missing target section, leave the element outside the model.
  const int t = element->typeId();
  if (element->isOfType(dxfObjectType) &&
      (t == dxfUnknownObjectType || t == dxfGroupType || t == dxfDictionaryType || t == dxfXrecordType)) {
    auto* objects = static_cast<dxfObjectsSection*>(sectionByName("OBJECTS"));
    if (!objects) return;
    objects->insertObject(static_cast<dxfObject*>(element));
  } else if (t == dxfBlockType) {
    addBlock(static_cast<dxfBlock*>(element));
  } else if (t == dxfTableType) {
    auto* tables = static_cast<dxfTablesSection*>(sectionByName("TABLES"));
    if (!tables) return;
    tables->insertTable(static_cast<dxfTable*>(element));
  } else if (element->isOfType(dxfEntityType) &&
             ((t >= dxfUnknownEntityType && t <= dxfPointType) ||
              (t >= dxfInsertType && t <= dxfSplineType) || t == dxfMtextType)) {
    auto* entities = static_cast<dxfEntitiesSection*>(sectionByName("ENTITIES"));
    if (!entities) return;
    auto* entity = static_cast<dxfEntity*>(element);
    // A new entity belongs to model space.
    if (!entity->getOwner())
      if (dxfTableEntry* space = modelSpaceRecord())
        if (space->getHandle()) entity->setOwner(space->getHandle());
    entities->insertEntity(entity);
  }
}

// A new block: its BLOCK_RECORD entry and its ENDBLK, both with handles of their own, the
// record's handle as owner of BLOCK and ENDBLK, and its name known to the model.
void dxfModel::addBlock(dxfBlock* block) {
  auto* blocks = static_cast<dxfBlocksSection*>(sectionByName("BLOCKS"));
  // Without a BLOCKS section, the block is not added at all.
  if (!blocks) return;
  // Without a BLOCK_RECORD table, no record is made and the block keeps its current owner.
  if (dxfTable* table = tableByName("BLOCK_RECORD")) {
    auto* record = new dxfBlockRecordTable();
    record->setBlockName(block->getName());
    record->setSubclassMarkers(usesSubclassMarkers());
    char buffer[dxfHandles::bufferSize];
    addTableEntryWithHandle(record, buffer, table);
    if (const char* owner = record->getHandle()) block->setOwner(owner);
  }
  if (!block->getEndBlock()) {
    auto* end = new dxfEndBlk(nullptr);
    char buffer[dxfHandles::bufferSize];
    if (const char* text = handles.assignHandle(end, buffer)) end->setRecord(5, text);
    block->setEndBlock(end);
  }
  // The ENDBLK takes the block's owner every time, including an ENDBLK that existed already.
  block->getEndBlock()->setOwner(block->getOwner());
  blocks->insertBlock(block);
  if (block->getName()) addBlockReference(block->getName(), block);
}

bool dxfModel::removeElement(dxfBase* element) {
  if (!element) return false;
  const int t = element->typeId();
  // This list includes the base object type itself. Each section's remove call is passed the
  // model. False means the section or the type is missing here, or the section's own removal
  // failed.
  if (t == dxfObjectType || t == dxfUnknownObjectType || t == dxfGroupType || t == dxfDictionaryType ||
      t == dxfXrecordType) {
    auto* objects = static_cast<dxfObjectsSection*>(sectionByName("OBJECTS"));
    if (!objects) return false;
    return objects->removeObject(static_cast<dxfObject*>(element), this);
  }
  if ((t >= dxfEntityType && t <= dxfPointType) || (t >= dxfInsertType && t <= dxfSplineType) ||
      t == dxfMtextType) {
    auto* entities = static_cast<dxfEntitiesSection*>(sectionByName("ENTITIES"));
    if (!entities) return false;
    return entities->removeEntity(static_cast<dxfEntity*>(element), this);
  }
  if (t == dxfBlockType) {
    auto* blocks = static_cast<dxfBlocksSection*>(sectionByName("BLOCKS"));
    if (!blocks) return false;
    return blocks->removeBlock(static_cast<dxfBlock*>(element), this);
  }
  if (t == dxfTableType) {
    auto* tables = static_cast<dxfTablesSection*>(sectionByName("TABLES"));
    if (!tables) return false;
    return tables->removeTable(static_cast<dxfTable*>(element), this);
  }
  return false;
}

void dxfModel::numberElements() {
  // Sections are renumbered in the order tables, blocks, entities, objects, covering every section
  // of each kind.
  forEachSection<dxfTablesSection>(dxfTablesSectionType, [](auto* s) { s->renumber(); });
  forEachSection<dxfBlocksSection>(dxfBlocksSectionType, [](auto* s) { s->renumber(); });
  forEachSection<dxfEntitiesSection>(dxfEntitiesSectionType, [](auto* s) { s->renumber(); });
  forEachSection<dxfObjectsSection>(dxfObjectsSectionType, [](auto* s) { s->renumber(); });
}

void dxfModel::ensureOwnApplicationId() {
  dxfTable* table = tableByName("APPID");
  if (!table) return;
  // The match on ownApplication is exact and case-sensitive. When no APPID table exists, nothing
  // is added.
  for (int i = 0; i < table->getNumTableEntries(); ++i) {
    dxfTableEntry* e = table->getTableEntry(i);
    if (!e->isOfType(dxfAPPIDTableType)) continue;
    const char* name = static_cast<dxfAPPIDTable*>(e)->getApplicationName();
    if (name && std::strcmp(name, ownApplication) == 0) return;
  }
  // The new entry follows the drawing's marker style and gets a fresh handle.
  auto* entry = new dxfAPPIDTable();
  entry->setApplicationName(ownApplication);
  entry->setSubclassMarkers(usesSubclassMarkers());
  char buffer[dxfHandles::bufferSize];
  addTableEntryWithHandle(entry, buffer, table);
}

// Gives a fresh handle to every element whose handle is empty or repeats an earlier one,
// so that the written drawing names each element once. Handles are compared by their
// number (case does not matter); the rare texts that are not plain numbers by their text.
void dxfModel::makeHandlesUnique() {
  // Every element with a handle: tables with their entries, blocks and entities with
  // everything they own, objects; each kind in file order over every section that holds
  // it (a drawing may repeat a section, and its handles must not repeat either).
  auto forEach = [&](auto&& visit) {
    forEachSection<dxfTablesSection>(dxfTablesSectionType, [&](dxfTablesSection* s) {
      for (int i = 0; i < s->getNumTables(); ++i) {
        dxfTable* t = s->getTable(i);
        visit(t, t->getHandle());
        for (int j = 0; j < t->getNumTableEntries(); ++j)
          visit(t->getTableEntry(j), t->getTableEntry(j)->getRecordString(5));
      }
    });
    auto visitEntity = [&](dxfEntity* e) { visit(e, e->getRecordString(5)); };
    forEachSection<dxfBlocksSection>(dxfBlocksSectionType, [&](dxfBlocksSection* s) {
      for (int i = 0; i < s->getNumBlocks(); ++i) dxfEntity::visitAll(s->getBlock(i), visitEntity);
    });
    forEachSection<dxfEntitiesSection>(dxfEntitiesSectionType, [&](dxfEntitiesSection* s) {
      for (int i = 0; i < s->getNumEntities(); ++i) dxfEntity::visitAll(s->getEntity(i), visitEntity);
    });
    forEachSection<dxfObjectsSection>(dxfObjectsSectionType, [&](dxfObjectsSection* s) {
      for (int i = 0; i < s->getNumObjects(); ++i)
        visit(s->getObject(i), s->getObject(i)->getRecordString(5));
    });
  };
  // The numbers taken more than once. Two elements with one number cannot both be the
  // one the handle manager knows by it, so only the numbers of elements it does not know
  // by their own are counted (drawings seldom have any): no list of every number.
  std::map<uint64_t, int> counts;
  // First pass: a number becomes a candidate only when some element carries it without being the
  // element the manager knows by it.
  forEach([&](dxfBase* element, const char* text) {
    uint64_t n;
    if (text && dxfHandles::plainNumber(text, n) && handles.objetoDeHandle(text) != element)
      counts.emplace(n, 0);
  });
  if (!counts.empty()) {
    // Second pass: counts how many elements carry each candidate number.
    forEach([&](dxfBase*, const char* text) {
      uint64_t n;
      if (!text || !dxfHandles::plainNumber(text, n)) return;
      auto it = counts.find(n);
      if (it != counts.end()) ++it->second;
    });
  }
  std::vector<uint64_t> repeated;
  // std::map iterates in ascending key order, so repeated comes out sorted, as binary_search
  // requires.
  for (const auto& [n, count] : counts)
    if (count > 1) repeated.push_back(n);

  std::set<uint64_t> claimed;     // repeated numbers already met, and the fresh ones
  std::set<std::string> oddSeen;  // texts that are not plain numbers, in upper case
  // Third pass, in the same order: the first element with a repeated number keeps it and claims
  // it. A later element with that number, or with a number already given out as a fresh handle, is
  // renumbered. An empty text falls through and is also renumbered.
  forEach([&](dxfBase* element, const char* text) {
    if (!text) return;
    uint64_t n;
    if (dxfHandles::plainNumber(text, n)) {
      if (!claimed.count(n)) {
        if (std::binary_search(repeated.begin(), repeated.end(), n)) claimed.insert(n);
        return;
      }
    } else if (*text) {
      std::string key(text);
      for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // For text that is not a plain number, the first occurrence is kept and later ones that
      // match in any case are renumbered: "x1" and "X1" collide.
      if (oddSeen.insert(key).second) return;
    }
    char buffer[dxfHandles::bufferSize];
    // The old mapping is dropped first so the manager does not keep the element under two handles.
    handles.forget(element);
    const char* fresh = handles.assignHandle(element, buffer);
    if (!fresh) return;
    setElementHandle(element, fresh);
    if (dxfHandles::plainNumber(fresh, n)) claimed.insert(n);
  });
}

// ---------------------------------------------------------------- reading and writing

// A section whose read failed is not kept: what it had read leaves the handle manager and
// the block names, so that no lookup leads to an element destroyed with the section.
void dxfModel::forgetSection(dxfSection* section) {
  // Collects the entity together with everything it owns, so nested elements leave the handle
  // manager too.
  auto forgetEntity = [&](dxfEntity* entity) {
    dxfArray<dxfEntity*> all(0);
    dxfEntity::collectAll(entity, all);
    for (int i = 0; i < all.count(); ++i) handles.forget(all[i]);
  };
  switch (section->typeId()) {
    case dxfEntitiesSectionType: {
      auto* s = static_cast<dxfEntitiesSection*>(section);
      for (int i = 0; i < s->getNumEntities(); ++i) forgetEntity(s->getEntity(i));
      break;
    }
    case dxfBlocksSectionType: {
      auto* s = static_cast<dxfBlocksSection*>(section);
      for (int i = 0; i < s->getNumBlocks(); ++i) {
        dxfBlock* block = s->getBlock(i);
        forgetEntity(block);
        // The name is cleared only if it still leads to this block, so a block with the same name
        // kept from an earlier section stays reachable.
        if (block->getName() && findBlockReference(block->getName()) == block)
          addBlockReference(block->getName(), nullptr);
      }
      break;
    }
    case dxfObjectsSectionType: {
      auto* s = static_cast<dxfObjectsSection*>(section);
      for (int i = 0; i < s->getNumObjects(); ++i) handles.forget(s->getObject(i));
      break;
    }
    case dxfTablesSectionType: {
      auto* s = static_cast<dxfTablesSection*>(section);
      for (int i = 0; i < s->getNumTables(); ++i) {
        dxfTable* table = s->getTable(i);
        handles.forget(table);
        for (int j = 0; j < table->getNumTableEntries(); ++j) handles.forget(table->getTableEntry(j));
      }
      break;
    }
    default: break;
  }
}

plataforma::Resultado dxfModel::read(dxfInput& in) {
  // The input is given this model before the reset and before any section is read.
  in.setModel(this);
  initialise();
  bool result = false;
  for (;;) {
    // result is reset on every pass and is set true only by a comment or by EOF. Any other way out
    // of the loop is a failure, including input that ends without EOF.
    result = false;
    int code;
    // Comments are kept between sections (and written first); inside one they are skipped.
    in.setCommentsToCaller(true);
    const bool gotCode = in.readGroupCode(code);
    in.setCommentsToCaller(false);
    if (!gotCode) break;
    // Between sections, only group 0 or 999 is valid.
    if (code != 0 && code != 999) break;
    const char* text = in.readString();
    if (!text) break;
    if (code == 999) {
      result = true;
      dxfRecordValue v;
      v.s = text;
      if (dxfRecord* r = dxfRecord::makeRecord(999, v, nullptr)) comments.append(r);
      continue;
    }
    if (std::strcmp(text, "EOF") == 0) {
      result = true;
      break;
    }
    if (std::strcmp(text, "SECTION") != 0) break;
    if (!in.readGroupCode(code) || code != 2) break;
    const char* name = in.readString();
    if (!name) break;
    dxfSection* section = dxfSection::makeSection(name, pool);
    if (!section) break;
    // The value from before the section is saved so that seedRead can set aside handles noted
    // inside the header.
    const long long before = largestHandleRead;
    if (!section->read(in)) {
      // A failed section is removed from the lookups before it is deleted. Sections read before it
      // stay in the model.
      forgetSection(section);
      delete section;
      break;
    }
    sections.append(section);
    if (section->isOfType(dxfHeaderSectionType)) seedRead(static_cast<dxfHeaderSection*>(section), before);
  }
  // The counter is raised before makeHandlesUnique, so fresh handles start above every handle
  // read.
  handles.raiseCounter(largestHandleRead);
  plataforma::Resultado resultado;
  // A default Resultado is returned on success. Failures are also reported through Avisa.
  if (result) {
    makeHandlesUnique();
    forEachSection<dxfBlocksSection>(dxfBlocksSectionType, [&](auto* s) { s->resolveReferences(this); });
    forEachSection<dxfEntitiesSection>(dxfEntitiesSectionType, [&](auto* s) { s->resolveReferences(this); });
  } else if (in.isAborted()) {
    resultado = plataforma::Resultado::Fallo("DXF read aborted by user.", in.getLineNumber());
  } else {
    resultado = plataforma::Resultado::Fallo(
        "DXF loading failed at line: " + std::to_string(in.getLineNumber()), in.getLineNumber());
  }
  if (!resultado) plataforma::Avisa(resultado.mensaje + "\n");
  // Numbering runs whether the read succeeded or failed.
  numberElements();
  handles.raiseCounter(largestHandleRead);
  return resultado;
}

plataforma::Resultado dxfModel::write(dxfOutput& out) {
  prepareForWrite();
  return writePrepared(out);
}

void dxfModel::prepareForWrite() {
  // The APPID entry is added before the seed is computed, so any handle it takes stays below the
  // $HANDSEED written.
  ensureOwnApplicationId();
  dxfDictionary::adoptEntries(*this);
  // The seed is rewritten only when a handle was read and the header already has $HANDSEED. The
  // value is the counter plus one in upper-case hex: counter 0x1FF gives "200". The code read with
  // the variable is kept.
  if (largestHandleRead > 0) {
    if (auto* header = static_cast<dxfHeaderSection*>(sectionByName("HEADER"))) {
      int code;
      dxfRecordValue value;
      if (header->getVariable("$HANDSEED", &code, &value, 1) >= 1) {
        char text[24];
        std::snprintf(text, sizeof text, "%llX", handles.getCounter() + 1);
        value.s = text;
        header->setVariable("$HANDSEED", &code, &value, 1, pool);
      }
    }
  }
}

plataforma::Resultado dxfModel::writePrepared(dxfOutput& out) const {
  // Texts follow the drawing's version, UTF-8 from AC1021 on: the output switches at
  // each $ACADVER it writes, as the input does when it reads one (a drawing may hold two
  // headers), and texts before the first are Windows-1252 as they were read.
  out.setUtf8Text(false);
  // Each step runs only while the earlier ones succeeded. Every section is preceded by 0 and
  // SECTION.
  bool ok = true;
  for (int i = 0; ok && i < comments.count(); ++i) ok = comments[i]->write(out);
  for (int i = 0; ok && i < sections.count(); ++i)
    ok = out.writeGroupCode(0) && out.writeString("SECTION") && sections[i]->write(out);
  ok = ok && out.writeGroupCode(0) && out.writeString("EOF");
  if (ok) return plataforma::Resultado::Bien();
  out.markFailed();  // keeps the reason of a write that failed before
  return plataforma::Resultado::Fallo(out.error());
}
