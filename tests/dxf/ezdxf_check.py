"""Checks DXF files written by the library with an independent reader (ezdxf).

Arguments: pairs of paths, original then written copy. For every pair whose original
ezdxf itself can open, the copy must open too, its audit must report no error, and the
handles of its elements must be unique. Prints one line per problem; exit status 1 when
there is any, 2 when ezdxf is missing.
"""
import sys

try:
    import ezdxf
except ImportError:
    print("ezdxf is not installed")
    sys.exit(2)


def handles(path):
    """The first group 5 (105 in dimension styles) of every element, outside HEADER."""
    with open(path, encoding="cp1252", errors="replace") as f:
        lines = f.read().split("\n")
    found, section, first = [], None, False
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i].strip(), lines[i + 1]
        if code == "0":
            first = True
        if code == "2" and i >= 2 and lines[i - 1] == "SECTION":
            section = value
        if code in ("5", "105") and first and section != "HEADER":
            first = False
            found.append(value)
    return found


def main(args):
    problems = 0
    for original, written in zip(args[0::2], args[1::2]):
        seen, duplicates = set(), set()
        for h in handles(written):
            (duplicates if h in seen else seen).add(h)
        if duplicates:
            problems += 1
            print("%s: repeated handles %s" % (written, sorted(duplicates)[:5]))
        try:
            ezdxf.readfile(original)
        except Exception:
            continue  # ezdxf cannot open the original either
        try:
            doc = ezdxf.readfile(written)
            errors = doc.audit().errors
        except Exception as e:
            problems += 1
            print("%s: not opened: %r" % (written, e))
            continue
        for e in errors[:5]:
            problems += 1
            print("%s: audit: %s" % (written, e.message))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
