"""Opens DXF files with ezdxf (an outside reader, used by the tests only) and audits them.
Prints one line per file: "<errors> <path>", then each error message indented.
Exit code 3 when ezdxf is not available, 1 when a file cannot be read."""
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(3)

estado = 0
for ruta in sys.argv[1:]:
    try:
        doc = ezdxf.readfile(ruta)
    except Exception as e:  # any failure to read is a finding
        print('%d %s' % (1, ruta))
        print('  ' + str(e))
        estado = 1
        continue
    auditoria = doc.audit()
    print('%d %s' % (len(auditoria.errors), ruta))
    for err in auditoria.errors:
        print('  ' + err.message)
sys.exit(estado)
