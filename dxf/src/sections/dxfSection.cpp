/*
 * Reads and writes the sections of a DXF file. makeSection chooses the section class from the
 * section name, and any name it does not recognise becomes a dxfUnknownSection that keeps its
 * records as read. The header is a flat record list in which each group-9 record names a variable
 * and the records after it, up to the next group 9, hold its values. findVariable, getVariable and
 * setVariable all walk that layout. Each write starts with writeName.
 */
#include "dxf/sections/dxfSection.h"

#include <cstdio>
#include <cstring>

#include "dxf/dxfClass.h"
#include "dxf/dxfInput.h"
#include "dxf/dxfOutput.h"
#include "dxf/util/dxfMemHandler.h"
#include "os/avisos.h"

// A null name is treated as empty, which matches no known section and so yields a
// dxfUnknownSection with an empty name.
dxfSection* dxfSection::makeSection(const char* name, dxfMemHandler* pool) {
  return dxfSinExcepcion([&]() -> dxfSection* {
    const char* n = name ? name : "";
    if (std::strcmp(n, "HEADER") == 0) return new dxfHeaderSection(pool);
    if (std::strcmp(n, "CLASSES") == 0) return new dxfClassesSection(pool);
    if (std::strcmp(n, "OBJECTS") == 0) return new dxfObjectsSection(pool);
    if (std::strcmp(n, "TABLES") == 0) return new dxfTablesSection(pool);
    if (std::strcmp(n, "BLOCKS") == 0) return new dxfBlocksSection(pool);
    if (std::strcmp(n, "ENTITIES") == 0) return new dxfEntitiesSection(pool);
    return new dxfUnknownSection(n, pool);
  });
}

bool dxfSection::writeName(dxfOutput& out) const {
  return out.writeGroupCode(2) && out.writeString(getSectionName());
}

// ---------------------------------------------------------------- HEADER

dxfHeaderSection::~dxfHeaderSection() {
  for (int i = 0; i < records.count(); ++i) dxfDestroy(records[i], pool);
}

// Records from an earlier read are destroyed first, so reading twice neither leaks nor duplicates.
// Returns true only when the end-of-section record is reached; if readRecord fails first, the
// records read so far stay in the list and false is returned.
bool dxfHeaderSection::read(dxfInput& in) {
  for (int i = 0; i < records.count(); ++i) dxfDestroy(records[i], pool);
  records.reset(512);
  bool ok = false;
  for (;;) {
    dxfRecord* r = dxfRecord::readRecord(in);
    if (!r) break;
    if (r->isEndOfSectionRecord()) {
      // The end-of-section record is not kept, because write emits ENDSEC itself.
      dxfDestroy(r, pool);
      ok = true;
      break;
    }
    records.append(r);
  }
  records.shrink();
  return ok;
}

bool dxfHeaderSection::write(dxfOutput& out) const {
  if (!writeName(out)) return false;
  for (int i = 0; i < records.count(); ++i)
    if (!records[i]->write(out)) return false;
  return out.writeGroupCode(0) && out.writeString("ENDSEC");
}

// Only the first group-9 record whose string equals name counts; a null name always gives -1.
int dxfHeaderSection::findVariable(const char* name) const {
  for (int i = 0; i < records.count(); ++i) {
    dxfRecord* r = records[i];
    if (r->getGroupCode() != 9) continue;
    dxfRecordValue v;
    r->getValue(v);
    if (v.s && name && std::strcmp(v.s, name) == 0) return i;
  }
  return -1;
}

// codes and values need room for maxCount items. Returns -1 for an unknown variable and 0 for one
// with no values. Example: records 9 $X, 10, 20, 9 $Y with maxCount 4 give n = 2 and codes {10,
// 20}.
int dxfHeaderSection::getVariable(const char* name, int* codes, dxfRecordValue* values, int maxCount) const {
  int at = findVariable(name);
  if (at < 0) return -1;
  int n = 0;
  for (int i = at + 1; i < records.count() && n < maxCount; ++i) {
    if (records[i]->getGroupCode() == 9) break;
    codes[n] = records[i]->getGroupCode();
    records[i]->getValue(values[n]);
    ++n;
  }
  return n;
}

int dxfHeaderSection::setVariable(const char* name, const int* codes, const dxfRecordValue* values, int count,
                                  dxfMemHandler* p) {
  int at = findVariable(name);
  // A new variable is appended at the end as its group-9 record plus one empty record per
  // requested code, and the loop below then fills those records in.
  if (at < 0) {
    dxfRecordValue v;
    v.s = name;
    dxfRecord* r = dxfRecord::makeRecord(9, v, p);
    if (!r) return 0;
    records.append(r);
    at = records.count() - 1;
    for (int i = 0; i < count; ++i)
      if (dxfRecord* g = dxfRecord::createRecord(codes[i], p)) records.append(g);
  }
  // Each code sets only the first record with that code in the variable's block, and codes the
  // block lacks are skipped and not counted. Example: if $X holds 10 and 20, codes {10, 30} set
  // one record and return 1.
  int set = 0;
  for (int i = 0; i < count; ++i) {
    for (int j = at + 1; j < records.count() && records[j]->getGroupCode() != 9; ++j) {
      if (records[j]->getGroupCode() == codes[i]) {
        records[j]->setValue(values[i], nullptr);
        ++set;
        break;
      }
    }
  }
  return set;
}

// ---------------------------------------------------------------- CLASSES

dxfClassesSection::~dxfClassesSection() {
  for (int i = 0; i < classes.count(); ++i) dxfDestroy(classes[i], pool);
}

// Each class is introduced by group code 0 or 9 and then its name string, and the string ENDSEC
// ends the section with success. Any other code, a missing string or a failed class read is
// reported and returns false, and classes appended earlier stay in the list.
bool dxfClassesSection::read(dxfInput& in) {
  dxfMemHandler* p = in.getMemHandler();
  classes.reset(64);
  for (;;) {
    int code = 0;
    if (!in.readGroupCode(code) || (code != 0 && code != 9)) {
      plataforma::AvisaFormato("Error reading classes groupcode: %d.\n", code);
      return false;
    }
    const char* text = in.readString();
    if (!text) {
      plataforma::AvisaFormato("Error reading classes groupcode: %d.\n", code);
      return false;
    }
    if (std::strcmp(text, "ENDSEC") == 0) return true;
    dxfClass* c = dxfClass::makeClass(text, p);
    if (!c) {
      plataforma::AvisaFormato("error creating class: %s.\n", text);
      return false;
    }
    if (!c->read(in)) {
      plataforma::AvisaFormato("error reading class: %s.\n", c->getClassName() ? c->getClassName() : "CLASS");
      dxfDestroy(c, p);
      return false;
    }
    classes.append(c);
  }
}

bool dxfClassesSection::write(dxfOutput& out) const {
  if (!writeName(out)) return false;
  for (int i = 0; i < classes.count(); ++i)
    if (!classes[i]->write(out)) return false;
  return out.writeGroupCode(0) && out.writeString("ENDSEC");
}

// Starts at 2 for the name and ENDSEC pairs that write puts around the classes.
int dxfClassesSection::countRecords() const {
  int n = 2;
  for (int i = 0; i < classes.count(); ++i) n += classes[i]->countRecords();
  return n;
}

// ---------------------------------------------------------------- unknown sections

dxfUnknownSection::dxfUnknownSection(const char* n, dxfMemHandler* p) : dxfSection(p), records(0) {
  name = dxfCopyString(n ? n : "", nullptr);
}

dxfUnknownSection::~dxfUnknownSection() {
  dxfFreeString(name, nullptr);
  for (int i = 0; i < records.count(); ++i) dxfDestroy(records[i], pool);
}

// Unlike the header, the end-of-section record is appended and kept. A failed readRecord is
// reported with the input line number.
bool dxfUnknownSection::read(dxfInput& in) {
  records.reset(512);
  for (;;) {
    dxfRecord* r = dxfRecord::readRecord(in);
    if (!r) {
      plataforma::AvisaFormato("could not create/read record (dxfUnknownSection)line: %d\n",
                               in.getLineNumber());
      return false;
    }
    records.append(r);
    if (r->isEndOfSectionRecord()) break;
  }
  records.shrink();
  return true;
}

// The kept records already end with the end-of-section record, so no ENDSEC is added here.
bool dxfUnknownSection::write(dxfOutput& out) const {
  if (!writeName(out)) return false;
  for (int i = 0; i < records.count(); ++i)
    if (!records[i]->write(out)) return false;
  return true;
}
