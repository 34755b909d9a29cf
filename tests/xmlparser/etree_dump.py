"""Dumps the element tree of an XML file, as Python's xml.etree reads it, in the form the
differential test compares: one line per element start ("E name"), attribute ("A k=v"),
non-blank text ("T text", trimmed of spaces, tabs, CR and LF) and element end ("/E").
The twelve accented-letter entities the project files use are declared for the reader
when the file brings no document type of its own. Output is in the file's encoding."""
import re
import sys
import xml.etree.ElementTree as ET

ENTIDADES = {
    "ntilde": 241, "aacute": 225, "eacute": 233, "iacute": 237, "oacute": 243, "uacute": 250,
    "Ntilde": 209, "Aacute": 193, "Eacute": 201, "Iacute": 205, "Oacute": 211, "Uacute": 218,
}
BLANCOS = " \t\r\n"


def escapa(t):
    return t.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")


def vuelca(e, salida):
    salida.append("E " + e.tag)
    for k, v in e.attrib.items():
        salida.append("A " + k + "=" + escapa(v))
    if e.text and e.text.strip(BLANCOS):
        salida.append("T " + escapa(e.text.strip(BLANCOS)))
    for h in e:
        vuelca(h, salida)
        if h.tail and h.tail.strip(BLANCOS):
            salida.append("T " + escapa(h.tail.strip(BLANCOS)))
    salida.append("/E")


def main():
    datos = open(sys.argv[1], "rb").read()
    cabeza = datos[:200].decode("latin-1")
    m = re.search(r"encoding\s*=\s*[\"']\s*([A-Za-z0-9_.:-]+)", cabeza)
    codificacion = m.group(1) if m else "utf-8"
    if b"<!DOCTYPE" not in datos:
        dtd = "<!DOCTYPE x [" + "".join(
            '<!ENTITY %s "&#%d;">' % (n, c) for n, c in ENTIDADES.items()) + "]>"
        decl = re.match(rb"(\xef\xbb\xbf)?<\?xml[^>]*\?>", datos)
        corte = decl.end() if decl else 0
        datos = datos[:corte] + dtd.encode("ascii") + datos[corte:]
    raiz = ET.fromstring(datos)
    salida = []
    vuelca(raiz, salida)
    sys.stdout.buffer.write(("\n".join(salida) + "\n").encode(codificacion))


main()
