#!/usr/bin/env python3
"""Writes the example building: two storey plans as ASCII DXF (AC1015) with the plan
layers Trazor reads, and the control file CAD_TREL.txt as Vorlant writes it.

Run it from anywhere; it writes beside itself (or into the folder given as argument).
Plain standard library only. The drawing skeleton (tables, blocks, objects) is taken from
the template ../recursos/vacio.dxf; layers and entities are added to it.

The building, 12 m x 8 m on the ground floor:
  planta_baja.dxf (level 0.0): SALON, COCINA, DORMITORIO and a fourth space without a zone
    text (Trazor names it by position); SALON is drawn clockwise on purpose.
  planta_primera.dxf (level 3.0): DORMITORIO and ESTUDIO over the south half only, so the
    north half of the ground floor gets a roof; a shading overhang over the south windows.
Both plans carry structure for the seismic elements: pillar sections, a load-bearing wall
and a beam on the ground floor, two pillars upstairs.
Window lines lie on outline edges; a layer name such as V_LIDER[1.0][1.1] gives that
window its own height (first brackets) and sill (second brackets).
"""
import os
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
PLANTILLA = os.path.join(AQUI, '..', 'recursos', 'vacio.dxf')
MODELO = '1A'  # handle of the *Model_Space block record in the template


def lee_pares(ruta):
    with open(ruta, 'r', newline='') as f:
        lineas = f.read().replace('\r\n', '\n').split('\n')
    return [(int(lineas[i]), lineas[i + 1]) for i in range(0, len(lineas) - 1, 2)]


def num(v):
    """Shortest text that reads back to the same value."""
    return repr(float(v))


class Plano:
    def __init__(self):
        self.siguiente = 0x100
        self.capas = []      # (name, colour)
        self.entidades = []  # list of (code, value)

    def handle(self):
        h = '%X' % self.siguiente
        self.siguiente += 1
        return h

    def capa(self, nombre, color):
        if all(n != nombre for n, _ in self.capas):
            self.capas.append((nombre, color))

    def _cabecera(self, tipo, capa, subclase):
        self.entidades += [(0, tipo), (5, self.handle()), (330, MODELO), (100, 'AcDbEntity'),
                           (8, capa), (100, subclase)]

    def contorno(self, capa, puntos, elevacion=0.0):
        self._cabecera('LWPOLYLINE', capa, 'AcDbPolyline')
        self.entidades += [(90, str(len(puntos))), (70, '1'), (43, '0.0')]
        if elevacion:
            self.entidades.append((38, num(elevacion)))
        for x, y in puntos:
            self.entidades += [(10, num(x)), (20, num(y))]

    def linea(self, capa, a, b, z=0.0):
        self._cabecera('LINE', capa, 'AcDbLine')
        self.entidades += [(10, num(a[0])), (20, num(a[1])), (30, num(z)),
                           (11, num(b[0])), (21, num(b[1])), (31, num(z))]

    def texto(self, capa, texto, punto, altura=0.25):
        self._cabecera('MTEXT', capa, 'AcDbMText')
        self.entidades += [(10, num(punto[0])), (20, num(punto[1])), (30, '0.0'),
                           (40, num(altura)), (41, '0.0'), (71, '1'), (72, '1'),
                           (1, texto), (7, 'Standard')]

    def escribe(self, ruta):
        pares = lee_pares(PLANTILLA)
        salida = []
        i = 0
        tabla = seccion = None
        while i < len(pares):
            c, v = pares[i]
            if c == 0 and v == 'TABLE':
                tabla = pares[i + 1][1]
            if c == 2 and pares[i - 1] == (0, 'SECTION'):
                seccion = v
            if tabla == 'LAYER' and c == 70 and pares[i - 1][0] == 100:
                v = str(1 + len(self.capas))  # entries of the LAYER table
            if tabla == 'LAYER' and (c, v) == (0, 'ENDTAB'):
                for nombre, color in self.capas:
                    salida += [(0, 'LAYER'), (5, self.handle()), (330, '3'),
                               (100, 'AcDbSymbolTableRecord'), (100, 'AcDbLayerTableRecord'),
                               (2, nombre), (70, '0'), (62, str(color)), (6, 'Continuous'),
                               (370, '-3'), (390, 'F')]
                tabla = None
            if seccion == 'ENTITIES' and (c, v) == (0, 'ENDSEC'):
                salida += self.entidades
                seccion = None
            salida.append((c, v))
            i += 1
        # The handle seed comes last, when every handle has been given.
        salida = [(5, '%X' % self.siguiente) if k > 0 and salida[k - 1] == (9, '$HANDSEED')
                  else p for k, p in enumerate(salida)]
        with open(ruta, 'w', newline='\n') as f:
            for c, v in salida:
                f.write('%3d\n%s\n' % (c, v))


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def planta_baja():
    p = Plano()
    for nombre, color in [('LIDER', 1), ('V_LIDER', 4), ('V_LIDER[1.0][1.1]', 4),
                          ('TEXTO_LIDER', 7)]:
        p.capa(nombre, color)
    p.contorno('LIDER', list(reversed(rect(0, 0, 7, 5))))  # SALON, clockwise
    p.contorno('LIDER', rect(7, 0, 12, 5))                  # COCINA
    p.contorno('LIDER', rect(0, 5, 6, 8))                   # DORMITORIO
    p.contorno('LIDER', rect(6, 5, 12, 8))                  # no zone text
    p.linea('V_LIDER', (2, 0), (5, 0))
    p.linea('V_LIDER[1.0][1.1]', (9, 0), (11, 0))
    p.linea('V_LIDER', (1.5, 8), (3.5, 8))
    p.linea('V_LIDER', (12, 6), (12, 7))
    p.texto('TEXTO_LIDER', 'SALON', (3.5, 2.5))
    p.texto('TEXTO_LIDER', '{\\fArial|b0|i0|c0|p34;COCINA}', (9.5, 2.5))
    p.texto('TEXTO_LIDER', 'DORMITORIO', (3, 6.5))
    # Structure: pillars at the corners of the south half, a load-bearing wall between
    # SALON and COCINA and a beam along the middle.
    for nombre, color in [('SISMO_PILARES', 30), ('SISMO_MUROSCARGA', 4), ('SISMO_VIGAS', 4)]:
        p.capa(nombre, color)
    for x, y in [(0, 0), (11.7, 0), (0, 4.7), (11.7, 4.7)]:
        p.contorno('SISMO_PILARES', rect(x, y, x + 0.3, y + 0.3))
    p.linea('SISMO_MUROSCARGA', (7, 0), (7, 5))
    p.linea('SISMO_VIGAS', (0, 5), (12, 5))
    return p


def planta_primera():
    p = Plano()
    for nombre, color in [('LIDER', 1), ('V_LIDER', 4), ('V_LIDER[2.1][0.0]', 4),
                          ('TEXTO_LIDER', 7), ('SOMBRAS', 8)]:
        p.capa(nombre, color)
    p.contorno('LIDER', rect(0, 0, 7, 5))    # DORMITORIO: the same name as downstairs
    p.contorno('LIDER', rect(7, 0, 12, 5))   # ESTUDIO
    p.linea('V_LIDER', (2, 0), (5, 0))
    p.linea('V_LIDER[2.1][0.0]', (12, 1), (12, 3))
    p.texto('TEXTO_LIDER', 'DORMITORIO', (3.5, 2.5))
    p.texto('TEXTO_LIDER', 'ESTUDIO', (9.5, 2.5))
    p.capa('SISMO_PILARES', 30)
    for x in (0, 11.7):
        p.contorno('SISMO_PILARES', rect(x, 0, x + 0.3, 0.3))
    # An overhang over the south windows, 2.6 m above this storey's floor.
    p.contorno('SOMBRAS', [(1, -1), (6, -1), (6, 0), (1, 0)], elevacion=2.6)
    return p


# The control file, in the form Vorlant writes it; run-example points the plan and
# output paths at real folders.
CONTROL = """PLANTA
planta_baja.dxf,0
PLANTA
planta_primera.dxf,3
ALTURA_ULTIMA_PLANTA,3
ALTURA_HUECOS,1.2
ELEVACION_HUECOS,0.9
OUT_FILE,Ejemplo.dxf
ESCRIBE_VORLANT,Ejemplo.xml
GEOMETRIA_EPLUS
PRINT_PROCESS_FILE
"""


def main():
    destino = sys.argv[1] if len(sys.argv) > 1 else AQUI
    os.makedirs(destino, exist_ok=True)
    planta_baja().escribe(os.path.join(destino, 'planta_baja.dxf'))
    planta_primera().escribe(os.path.join(destino, 'planta_primera.dxf'))
    with open(os.path.join(destino, 'CAD_TREL.txt'), 'w', newline='\n') as f:
        f.write(CONTROL)


if __name__ == '__main__':
    main()
