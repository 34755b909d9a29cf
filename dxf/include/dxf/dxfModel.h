// One DXF drawing in memory: its sections in file order, its layers, the element lookups
// by handle and by block name, the comments before the first section and the handles it
// gives to new elements.
#pragma once

#include "dxf/GestorHandles.h"
#include "dxf/attributes/dxfXdata.h"
#include "dxf/dxfLayer.h"
#include "dxf/records/dxfRecord.h"
#include "dxf/util/dxfArray.h"
#include "dxf/util/dxfDict.h"
#include "dxf/util/dxfMemHandler.h"
#include "os/resultado.h"

class dxfInput;
class dxfOutput;
class dxfSection;
class dxfHeaderSection;
class dxfTable;
class dxfTableEntry;
class dxfLayerTable;
class dxfObject;
class dxfEntity;
class dxfBlock;

// The handle text an element carries: a table's handle, or group 5 of the others.
struct dxfElementHandleText {
  const char* operator()(const dxfBase* element) const;
};
using dxfHandles = GestorHandles<dxfBase*, dxfElementHandleText>;

class dxfModel {
 public:
  // The application the system declares in every drawing it writes.
  static constexpr const char* ownApplication = "OSTREL";

  // With a pool (the default) the elements read and their kept records and texts come
  // from one memory pool released with the model; without one each is a heap object.
  explicit dxfModel(bool withPool = true);
  ~dxfModel();
  dxfModel(const dxfModel&) = delete;
  dxfModel& operator=(const dxfModel&) = delete;

  // Reads a whole drawing. A failure stops at the first error, with the line it met it
  // on; its message has also gone to the message sink.
  [[nodiscard]] plataforma::Resultado read(dxfInput& in);
  // Writes the whole drawing, made ready first (prepareForWrite). A failure (a section or
  // the end could not be written) says why, in the output's words (dxfOutput::error), and
  // marks the output failed: its close() then leaves any old file as it was.
  [[nodiscard]] plataforma::Resultado write(dxfOutput& out);
  // What writing changes in the drawing, done before it is written: the program's own
  // application id in the APPID table, every dictionary entry owned by its dictionary, the
  // header's handle seed past the largest handle given.
  void prepareForWrite();
  // Writes the drawing as it stands, changing nothing: what write writes when nothing was
  // added since the last prepareForWrite. A failure as write's.
  [[nodiscard]] plataforma::Resultado writePrepared(dxfOutput& out) const;

  dxfSection* sectionByName(const char* name) const;
  bool sectionIsOfType(int i, int type) const;
  // Calls f with every section of that type, in file order (a drawing may repeat one).
  template <class S, class F>
  void forEachSection(int type, F&& f) const {
    for (int i = 0; i < sections.count(); ++i)
      if (sectionIsOfType(i, type)) f(static_cast<S*>(sections[i]));
  }
  dxfTable* tableByName(const char* name) const;
  dxfLayerTable* layerEntryByName(const char* name) const;
  dxfLayer* layerByName(const char* name) const;
  // The layer of that name, made (numbered after the others) when missing.
  dxfLayer* addLayer(const char* name, int16_t colour, int16_t flags);
  int getNumLayers() const { return layers.count(); }
  dxfLayer* getLayer(int i) const { return layers[i]; }
  int getNumSections() const { return sections.count(); }
  dxfSection* getSection(int i) const { return sections[i]; }
  dxfMemHandler* getMemHandler() const { return pool; }

  // The element the handle manager knows by the handle text (tables, entries, entities,
  // objects read or added), and the text it knows that element by.
  void* findReference(const char* handle) const;
  // Blocks by name: a name space of its own, so a block named like a handle never
  // resolves to another element. A null block enters a name not defined yet.
  const char* addBlockReference(const char* name, void* block);
  void* findBlockReference(const char* name) const;
  const char* findBlockReferenceName(const char* name) const;

  // The first object of the OBJECTS section, or null.
  dxfObject* rootDictionary() const;
  // Looks `name` up in a DICTIONARY object; `value` receives the handle text stored for it.
  bool findInDictionary(dxfObject* dictionary, const char* name, const char*& value) const;

  // Handles.
  void noteHandleRead(const char* text);
  long long getLargestHandleRead() const { return largestHandleRead; }
  // Gives a new element its handle (written into `buffer`, at least 9 characters; the
  // model keeps its own copy) and places it in the section of its kind.
  void giveHandle(dxfBase* element, char* buffer);
  void addTableEntryWithHandle(dxfTableEntry* entry, char* buffer, dxfTable* table);
  void addElement(dxfBase* element);
  bool removeElement(dxfBase* element);
  void numberElements();
  void ensureOwnApplicationId();
  dxfBase* findByHandle(const char* text) const { return handles.objetoDeHandle(text); }
  // The element's handle while the model knows it by it, else null. Only looks.
  const char* handleOfElement(const dxfBase* element) const {
    const char* text = element ? dxfElementHandleText()(element) : nullptr;
    return text && handles.objetoDeHandle(text) == element ? text : nullptr;
  }
  dxfHandles& getHandleManager() { return handles; }

  // Whether the drawing's version has subclass markers (group 100): R13 and later, or a
  // drawing without a version.
  bool usesSubclassMarkers() const;

  // An element taken out of a section whose memory belongs to the pool: it stays valid
  // until the model goes and is destroyed with it.
  void keepDetached(dxfBase* element) { detached.append(element); }

  int getNumComments() const { return comments.count(); }
  dxfRecord* getComment(int i) const { return comments[i]; }
  dxfPropiedadesEdificio& getPropiedadesEdificio() { return propiedades; }

 private:
  void initialise();
  void clearContents();
  void makeHandlesUnique();
  void forgetSection(dxfSection* section);
  void seedRead(dxfHeaderSection* header, long long before);
  void setElementHandle(dxfBase* element, const char* text);
  dxfTableEntry* modelSpaceRecord() const;
  void addBlock(dxfBlock* block);

  dxfPropiedadesEdificio propiedades;  // built first, destroyed last
  dxfDict* blockNames = nullptr;
  dxfDict* layerNames = nullptr;
  dxfMemHandler* pool = nullptr;
  dxfArray<dxfSection*> sections;
  dxfArray<dxfLayer*> layers;
  dxfArray<dxfRecord*> comments;
  dxfArray<dxfBase*> detached;
  long long largestHandleRead = 0;
  bool withPool;
  dxfHandles handles;
};
