"""Lists the entities of DXF files as an independent reader (ezdxf) sees them.

Arguments: DXF paths. For each file whose reading succeeds: a line "F <path>"; one line
"C <type> <layer>" per entity of the file's ENTITIES section as ezdxf's tag loader splits
it (vertices, attributes and their SEQEND belong to their POLYLINE or INSERT); then one
line per entity of model space and of the active paper space as ezdxf interprets them,
tab-separated: type, layer (UTF-8), handle, and the numbers of its geometry (LINE: both points; CIRCLE: centre
and radius; ARC: centre, radius, angles; POINT: the point; LWPOLYLINE: x and y of every
vertex; MTEXT: the insertion point, then the text as UTF-8 hex). Exit status 2 when ezdxf
is missing.
"""
import io
import sys

try:
    import ezdxf
except ImportError:
    print("ezdxf is not installed")
    sys.exit(2)


def numbers(e):
    t = e.dxftype()
    d = e.dxf
    if t == "LINE":
        return list(d.start) + list(d.end)
    if t == "CIRCLE":
        return list(d.center) + [d.radius]
    if t == "ARC":
        return list(d.center) + [d.radius, d.start_angle, d.end_angle]
    if t == "POINT":
        return list(d.location)
    if t == "LWPOLYLINE":
        out = []
        for x, y, *_ in e.get_points("xy"):
            out += [x, y]
        return out
    if t == "MTEXT":
        return list(d.insert)
    return []


def raw_entities(path, encoding):
    """Type and layer of every entity of the ENTITIES section, read as tags."""
    from ezdxf.lldxf.loader import load_dxf_structure
    from ezdxf.lldxf.tagger import ascii_tags_loader, binary_tags_loader

    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"AutoCAD Binary DXF"):
        tagger = binary_tags_loader(data)
    else:
        text = data.decode(encoding, errors="surrogateescape").replace("\r\n", "\n")
        tagger = ascii_tags_loader(io.StringIO(text))
    entities = load_dxf_structure(tagger, ignore_missing_eof=True).get("ENTITIES", [])[1:]
    owned = False  # inside the vertices or attributes of the entity before
    for tags in entities:
        kind = tags[0].value
        if owned:
            owned = kind != "SEQEND"
            continue
        follow = [t.value for t in tags if t.code == 66]
        if kind == "POLYLINE" and follow:
            owned = True
        if kind == "INSERT" and follow and int(follow[0]) != 0:
            owned = True
        layer = next((t.value for t in tags if t.code == 8), "0")
        yield kind, layer


def main(paths):
    for path in paths:
        try:
            doc = ezdxf.readfile(path)
        except Exception:
            continue
        print("F\t" + path)
        try:
            for kind, layer in raw_entities(path, doc.encoding):
                sys.stdout.buffer.write(("C\t%s\t%s\n" % (kind, layer)).encode("utf-8", "replace"))
        except Exception as e:
            print("X\t%r" % e)
        for layout in (doc.modelspace(), doc.layouts.active_layout()):
            for e in layout:
                try:
                    layer = e.dxf.get("layer", "0")
                except Exception:  # kinds ezdxf keeps only as raw tags
                    layer = "?"
                fields = [e.dxftype(), layer, e.dxf.get("handle", "")]
                fields += ["%r" % float(v) for v in numbers(e)]
                if e.dxftype() == "MTEXT":
                    fields.append("T" + e.text.encode("utf-8").hex())
                sys.stdout.buffer.write(("\t".join(fields) + "\n").encode("utf-8", "replace"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
