// XML document library: reference-counted node handles, a reader that keeps the bytes of
// the file as they are (8-bit text, multi-byte characters kept whole by the character
// mode), walking by name and index, building trees and writing them as indented text.
//
// The library is split in three object files so that a program that only writes
// (Trazor) links no reader: xmlParser.cpp (nodes, walking, building, settings),
// xmlParserRead.cpp (parseFile, parseText, guessEncoding), xmlParserWrite.cpp
// (createText, saveFile).
#pragma once

#include <string>

#include "os/resultado.h"

// Result codes of parsing (a save that fails says why in words: see saveFile). 1 and 2
// are warnings: the tree is kept.
enum XMLError {
  eXMLErrorNone = 0,
  eXMLWarningUnmatchedEndTag = 1,
  eXMLWarningNoXMLTagFound = 2,
  eXMLErrorNoXMLData = 3,
  eXMLErrorMissingTagName = 4,
  eXMLErrorMissingEndTagName = 5,
  eXMLErrorUnmatchedEndTag = 6,
  eXMLErrorUnmatchedEndClearTag = 7,
  eXMLErrorUnexpectedToken = 8,
  eXMLErrorNoElements = 9,
  eXMLErrorFileNotFound = 10,
  eXMLErrorFirstTagNotFound = 11,
  eXMLErrorUnknownCharacterEntity = 12,
  eXMLErrorCharacterCodeAbove255 = 13,
  eXMLErrorCharConversionError = 14,
  eXMLErrorCannotOpenWriteFile = 15,
  eXMLErrorCannotWriteFile = 16,
  eXMLErrorTooDeep = 17,
  eXMLErrorContentAfterRoot = 18,    // anything but blanks and comments after the root element
  eXMLErrorDuplicateAttribute = 19,  // one start tag names an attribute twice
};

// Character modes: how many bytes each character has (decided by its first byte).
enum XMLCharEncoding {
  char_encoding_none = 0,  // no mode chosen yet / no guess
  char_encoding_UTF8 = 1,
  char_encoding_SingleByte = 2,  // any 8-bit code page (Windows-1252 here)
  char_encoding_ShiftJIS = 3,
  char_encoding_GB2312 = 4,
  char_encoding_Big5 = 5,
  char_encoding_GBK = 6,
};

// How texts and attribute values are escaped when written. Both write the five markup
// characters as "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", the only entities XML
// names (the reader still takes the library's named entities of the accented letters,
// "&aacute;", which files saved before hold). `Entities` writes every letter as it is
// (Vorlant's saving: in single-byte text its ISO-8859-1 byte, "á" as 0xE1);
// `PlainLetters` writes every marked letter as its plain letter, by the one rule of
// plataforma::LetraPlana (Trazor's saving). In single-byte text both write the
// Windows-1252 signs between 0x80 and 0x9F, which ISO-8859-1 lacks, as references to the
// characters they hold ("&#8364;" for "€"), which the reader turns back into the byte.
enum class XMLEscaping { Entities, PlainLetters };

// Outcome of a parse: the code, where the parser stopped (1-based line and column,
// counted in bytes of the parsed text; 0 when nothing was read) and the character mode
// the text was read in. parseFile reads a file in the mode it guesses from the file's
// bytes, or in the library's mode (setGlobalOptions) when the bytes tell none; parseText
// reads in the library's mode. A file that could not be read gives char_encoding_none.
// Each parse has its own: parses one after another, or on several threads, never see
// each other's.
struct XMLResults {
  XMLError error = eXMLErrorNone;
  int nLine = 0;
  int nColumn = 0;
  XMLCharEncoding encoding = char_encoding_none;
};

// Deepest element nesting the parser accepts; deeper input gives eXMLErrorTooDeep.
constexpr int XML_MAX_DEPTH = 10000;

struct XMLNodeData;

struct XMLAttribute {
  const char* name;
  const char* value;  // nullptr: attribute written without "="
};

// A look at one element of a parsed tree that does not hold it (no count of references
// changes): for walks over a large document while an XMLNode of that document is held.
// The empty view answers as the empty node.
class XMLElementView {
 public:
  XMLElementView() = default;
  bool isEmpty() const { return d == nullptr; }
  // Whether both look at the same element.
  bool operator==(const XMLElementView& otro) const { return d == otro.d; }
  const char* name() const;
  int childCount() const;
  XMLElementView child(int i) const;
  int attributeCount() const;
  // All of them in order, attributeCount() of them (null for none).
  const XMLAttribute* attributes() const;
  // A hint for a walk that will read this element a few steps later: stage 0 asks memory
  // for the element's record, stage 1 (once that is near) for its attributes and text.
  void prefetch(int stage) const;

 private:
  friend class XMLNode;
  friend struct XMLNodeAccess;
  explicit XMLElementView(const XMLNodeData* datos) : d(datos) {}
  const XMLNodeData* d = nullptr;
};

// Told of every element of a parse, declarations too, soon after its start tag has been
// read (once the next element's has been, or the parse ends): its name and attributes are
// final then, and still in the processor's caches, so that what a caller would look at in
// a walk of the tree afterwards costs less here. In document order, each element before
// its children; `depth` is 1 for an element at the top of the document, `index` its place
// among its parent's children. The tree is the parser's until the parse ends: the
// element's children, texts and parent are not to be looked at here. When the parse
// fails, the elements told of are gone with its tree. The element's name and its
// attributes' names and values lie in the parsed text, which ends in zero bytes: a scan
// of one of them may read 16 bytes at a time from anywhere up to its end.
class XMLParseObserver {
 public:
  virtual void elementRead(XMLElementView element, int depth, int index) = 0;

 protected:
  ~XMLParseObserver() = default;
};

class XMLNode {
 public:
  // The empty node: holds nothing. Copies share node data by reference counting.
  XMLNode();
  XMLNode(const XMLNode& otro);
  XMLNode& operator=(const XMLNode& otro);
  ~XMLNode();

  // Reading. parseFile guesses the character mode from the file's bytes, then parses;
  // tag, when given, names the element wanted (compared ignoring case). A failure gives
  // the empty node; `results`, when given, receives the code and the character mode the
  // text was read in.
  // `observer`, when given, is told of each element as it is read.
  static XMLNode parseFile(const char* path, const char* tag = nullptr, XMLResults* results = nullptr,
                           XMLParseObserver* observer = nullptr);
  static XMLNode parseText(const char* text, const char* tag = nullptr, XMLResults* results = nullptr,
                           XMLParseObserver* observer = nullptr);
  static XMLCharEncoding guessEncoding(const void* buffer, int length, bool useDeclaration = true);

  // Process-wide settings, set before parsing (the programs keep the defaults: no mode,
  // read as UTF-8 is, and the three options on): the character mode of a text that tells
  // none, and the options. Only this call changes them; a parse reads them and never
  // writes them. The three options are always stored; the mode changes only for modes 1
  // to 6. Returns true when the mode is not one of 1 to 6.
  static bool setGlobalOptions(XMLCharEncoding mode = char_encoding_UTF8, char guessWideCharChars = 1,
                               char dropWhiteSpace = 1, char joinTexts = 1);
  static const char* errorText(XMLError code);
  // The memory of freed documents is kept on the thread that freed them, for its next
  // parse (bounded by what recent parses needed). This gives back what the calling
  // thread keeps, and it keeps nothing more until it parses again.
  static void releaseKeptMemory();

  // Walking. Every call accepts the empty node and then answers 0, nullptr or the empty
  // node. Name comparisons ignore the case of ASCII letters.
  const char* name() const;
  bool isEmpty() const { return d == nullptr; }
  // This element, seen without being held (valid while this node's document lives).
  XMLElementView view() const { return XMLElementView(d); }
  bool isDeclaration() const;
  int childCount() const;
  int textCount() const;
  int attributeCount() const;
  XMLNode child(int i) const;
  const char* text(int i) const;
  // What the element says as text: its texts and the values of its CDATA sections, in
  // document order, joined ("<a><![CDATA[B]]></a>" says "B"). Comments, DOCTYPE and PRE
  // sections are left out; "" for an element without text.
  std::string textContent() const;
  const char* attributeName(int i) const;
  const char* attributeValue(int i) const;
  // All of them in order, attributeCount() of them (null for none).
  const XMLAttribute* attributes() const;
  // A hint for a walk that will read this element a few steps later: stage 0 asks memory
  // for the element's record, stage 1 (once that is near) for its attributes and text.
  void prefetch(int stage) const;
  int childCountNamed(const char* name) const;
  // First child with that name at or after *counter (0 without counter); when found the
  // counter moves past it, otherwise it is left as it was.
  XMLNode childNamed(const char* name, int* counter = nullptr) const;
  // j >= 0: the (j+1)-th child with that name; j < 0: the last one.
  XMLNode childNamedAt(const char* name, int j) const;
  // Value of an attribute by name (nullptr when absent or written without value).
  const char* attributeNamed(const char* name, int* counter = nullptr) const;
  const char* attributeNamedAt(const char* name, int j) const;

  // Building. Names and values are copied. appendChild always appends at the end
  // (position is accepted for the callers' sake; they pass -1).
  static XMLNode topNode(const char* name, bool isDeclaration = false);
  XMLNode appendChild(const char* name, bool isDeclaration = false, int position = -1);
  void appendAttribute(const char* name, const char* value);

  // Writing. The encoding names the encoding of the bytes the tree holds: none means
  // Windows-1252, declared "ISO-8859-1" (the signs it lacks written as references, see
  // XMLEscaping); "utf-8" gets a byte-order mark and UTF-8
  // character rules. The process-wide character mode plays no part, so a save never
  // declares another encoding than the one of its bytes.
  std::string createText(bool formatted = true, const char* encoding = nullptr,
                         XMLEscaping escaping = XMLEscaping::Entities) const;
  // Writes through a temporary file renamed over the target: on failure the old file
  // stays as it was. A failure says why: the system's reason when the folder cannot take
  // the file or the write fails, otherwise the errorText of its code (9 for the empty
  // node, which writes nothing; 15 for no path).
  plataforma::Resultado saveFile(const char* path, const char* encoding = nullptr, bool formatted = true,
                                 XMLEscaping escaping = XMLEscaping::Entities) const;

 private:
  explicit XMLNode(XMLNodeData* datos);  // takes one reference
  XMLNodeData* d;
  friend struct XMLNodeAccess;
};
