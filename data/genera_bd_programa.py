#!/usr/bin/env python3
"""Writes database/bd_programa.xml, the program catalogue of Vorlant, and an empty
database/bd_user.xml when there is none.

The catalogue holds the construction elements a Spanish building is made of, with the
thermal data of the building code's catalogue of construction elements (CTE, Catálogo
de Elementos Constructivos) and of common products:

- material layers (CAPA_MATERIAL), grouped by kind of product. A layer used in walls has
  a subtipo containing "Vertical", a layer of roofs, floors and slabs "Horizontal": the
  composition editor offers each surface only the layers of its kind. Each layer has one
  thickness (its name says which); unventilated air gaps are given by their thermal
  resistance (CTE DB-HE, Annex E, table E.2);
- wall, roof and floor compositions (COMPOSICION_CERRAMIENTO), outside layer first, for
  every surface subtipo of the model, from the solid brick walls and uninsulated slabs
  of buildings older than the 1979 thermal rules (NBE-CT-79) to the insulated
  constructions the present code asks for;
- glazing (VIDRIO: U and solar factor g), frames (MARCO: U, width, absorptance) and
  window and door compositions (COMPOSICION_HUECO: a glazing, a frame and the frame's
  share of the opening, in percent).

Every element is written as the project file writes it: one element per line, the
attributes being its variables; ids are written here as plain unique texts (the program
recomputes them when it reads the file) and references name those ids. The file is
Windows-1252 text, as the program's files are.

Run it from anywhere; it writes beside itself, in database/ (or in the folder given).
"""
import os
import sys
from xml.sax.saxutils import quoteattr

AQUI = os.path.dirname(os.path.abspath(__file__))

# Surface resistances (m2K/W), CTE DB-HE: walls (horizontal flow), roofs (upward
# flow) and floors (downward flow); surfaces toward the ground or another space take
# an inner resistance on both sides.
RSI = {'Muro': 0.13, 'Techo': 0.10, 'Suelo': 0.17}
RSE = 0.04

# ---- Material layers --------------------------------------------------------------------
# (key, name, group, kind V/H, thickness m, conductivity W/mK, density kg/m3,
#  specific heat J/kgK, vapour diffusion factor)
# kind "V": walls; "H": roofs, floors and slabs.
MATERIALES = [
    # Brick, block and stone walls
    ('LM24', '1 pie LM métrico o catalán 80 mm< G < 100 mm', 'Fábricas de ladrillo', 'V', 0.24, 0.991, 2170, 1000, 10),
    ('LP115', '1/2 pie LP métrico o catalán 40 mm< G < 60 mm', 'Fábricas de ladrillo', 'V', 0.115, 0.567, 1140, 1000, 10),
    ('LHD70', 'Tabicón de LH doble [60 mm < E < 90 mm]', 'Fábricas de ladrillo', 'V', 0.07, 0.432, 930, 1000, 10),
    ('LHS40', 'Tabique de LH sencillo [40 mm < Espesor < 60 mm]', 'Fábricas de ladrillo', 'V', 0.04, 0.445, 1000, 1000, 10),
    ('BH20', 'BC con mortero convencional espesor 190 mm', 'Fábricas de bloque', 'V', 0.19, 0.923, 1170, 1000, 10),
    ('TA24', 'Bloque cerámico aligerado (termoarcilla) 240 mm', 'Fábricas de bloque', 'V', 0.24, 0.29, 1080, 1000, 10),
    ('PIEDRA50', 'Granito [2500 < d < 2700] muro 500 mm', 'Piedras', 'V', 0.50, 2.8, 2600, 1000, 10000),
    ('HAV30', 'Hormigón armado 2300 < d < 2500 muro 300 mm', 'Hormigones', 'V', 0.30, 2.3, 2400, 1000, 80),
    # Renders and boards on walls
    ('MORV15', 'Mortero de cemento o cal para albañilería y para revoco/enlucido 1800 < d < 2000', 'Morteros y enlucidos', 'V', 0.015, 1.3, 1900, 1000, 10),
    ('YESOV15', 'Enlucido de yeso 1000 < d < 1300', 'Morteros y enlucidos', 'V', 0.015, 0.57, 1150, 1000, 6),
    ('PYLV15', 'Placa de yeso laminado [PYL] 750 < d < 900', 'Placas de yeso', 'V', 0.015, 0.25, 825, 1000, 4),
    # Insulation in walls
    ('EPSV30', 'EPS Poliestireno Expandido [0.037 W/[mK]] 30 mm', 'Aislantes', 'V', 0.03, 0.037, 30, 1000, 20),
    ('EPSV100', 'EPS Poliestireno Expandido [0.037 W/[mK]] 100 mm (SATE)', 'Aislantes', 'V', 0.10, 0.037, 30, 1000, 20),
    ('MWV40', 'MW Lana mineral [0.04 W/[mK]] 40 mm', 'Aislantes', 'V', 0.04, 0.04, 40, 1000, 1),
    ('MWV46', 'MW Lana mineral [0.035 W/[mK]] 46 mm (trasdosado)', 'Aislantes', 'V', 0.046, 0.035, 40, 1000, 1),
    ('MWV80', 'MW Lana mineral [0.035 W/[mK]] 80 mm', 'Aislantes', 'V', 0.08, 0.035, 40, 1000, 1),
    ('XPSV60', 'XPS Expandido con dióxido de carbono CO2 [0.034 W/[mK]] 60 mm (muro)', 'Aislantes', 'V', 0.06, 0.034, 37.5, 1000, 100),
    ('PURV40', 'PUR Proyección con HFC [0.028 W/[mK]] 40 mm', 'Aislantes', 'V', 0.04, 0.028, 45, 1000, 60),
    # Slabs and floors
    ('FU300', 'FU Entrevigado de hormigón - Canto 300 mm', 'Forjados', 'H', 0.30, 1.422, 1240, 1000, 80),
    ('FC250', 'FU Entrevigado cerámico - Canto 250 mm', 'Forjados', 'H', 0.25, 0.908, 1220, 1000, 10),
    ('LOSA25', 'Losa de hormigón armado 2300 < d < 2500 250 mm', 'Forjados', 'H', 0.25, 2.5, 2450, 1000, 80),
    ('HAH30', 'Hormigón armado 2300 < d < 2500 300 mm', 'Hormigones', 'H', 0.30, 2.3, 2400, 1000, 80),
    ('SOLERA15', 'Hormigón en masa 2000 < d < 2300 solera 150 mm', 'Hormigones', 'H', 0.15, 1.65, 2150, 1000, 70),
    ('PTE100', 'Hormigón con arcilla expandida como árido principal d 1000 (formación de pendientes)', 'Hormigones', 'H', 0.10, 0.35, 1000, 1000, 6),
    ('GRAVA15', 'Arena y grava [1700 < d < 2200] encachado 150 mm', 'Tierras y gravas', 'H', 0.15, 2.0, 1950, 1050, 50),
    ('MORH40', 'Mortero de cemento o cal para albañilería 1800 < d < 2000 (recrecido 40 mm)', 'Morteros y enlucidos', 'H', 0.04, 1.3, 1900, 1000, 10),
    ('MORH20', 'Mortero de cemento o cal para albañilería 1800 < d < 2000 (agarre 20 mm)', 'Morteros y enlucidos', 'H', 0.02, 1.3, 1900, 1000, 10),
    ('YESOH15', 'Enlucido de yeso 1000 < d < 1300 (techo)', 'Morteros y enlucidos', 'H', 0.015, 0.57, 1150, 1000, 6),
    ('PYLH15', 'Placa de yeso laminado [PYL] 750 < d < 900 (falso techo)', 'Placas de yeso', 'H', 0.015, 0.25, 825, 1000, 4),
    ('BALDOSA', 'Plaqueta o baldosa cerámica', 'Pavimentos', 'H', 0.02, 1.0, 2000, 800, 30),
    ('PARQUET', 'Frondosa de peso medio 565 < d < 750 (tarima)', 'Pavimentos', 'H', 0.02, 0.18, 660, 1600, 50),
    ('TEJA', 'Teja cerámica-porcelana', 'Cubiertas e impermeabilización', 'H', 0.02, 1.3, 2300, 840, 30),
    ('BETUN', 'Betún fieltro o lámina', 'Cubiertas e impermeabilización', 'H', 0.005, 0.23, 1100, 1000, 50000),
    ('GRAVAC', 'Arena y grava [1700 < d < 2200] protección de cubierta 50 mm', 'Cubiertas e impermeabilización', 'H', 0.05, 2.0, 1950, 1050, 50),
    # Insulation in roofs and floors
    ('XPSH40', 'XPS Expandido con dióxido de carbono CO2 [0.034 W/[mK]] 40 mm', 'Aislantes', 'H', 0.04, 0.034, 37.5, 1000, 100),
    ('XPSH60', 'XPS Expandido con dióxido de carbono CO2 [0.034 W/[mK]] 60 mm', 'Aislantes', 'H', 0.06, 0.034, 37.5, 1000, 100),
    ('XPSH100', 'XPS Expandido con dióxido de carbono CO2 [0.034 W/[mK]] 100 mm', 'Aislantes', 'H', 0.10, 0.034, 37.5, 1000, 100),
    ('EPSH30', 'EPS Poliestireno Expandido [0.037 W/[mK]] 30 mm (cubierta)', 'Aislantes', 'H', 0.03, 0.037, 30, 1000, 20),
    ('MWH100', 'MW Lana mineral [0.035 W/[mK]] 100 mm (bajo cubierta)', 'Aislantes', 'H', 0.10, 0.035, 40, 1000, 1),
    ('MWH140', 'MW Lana mineral [0.035 W/[mK]] 140 mm (bajo cubierta)', 'Aislantes', 'H', 0.14, 0.035, 40, 1000, 1),
]

# Unventilated air gaps (CTE DB-HE, table E.2): (key, name, kind, thickness, resistance)
CAMARAS = [
    ('CAMV2', 'Cámara de aire sin ventilar vertical 2 cm', 'V', 0.02, 0.17),
    ('CAMV5', 'Cámara de aire sin ventilar vertical 5 cm', 'V', 0.05, 0.18),
    ('CAMH5', 'Cámara de aire sin ventilar horizontal 5 cm', 'H', 0.05, 0.16),
    ('CAMH10', 'Cámara de aire sin ventilar horizontal 10 cm (falso techo)', 'H', 0.10, 0.16),
]

# ---- Compositions ------------------------------------------------------------------------------
# (name, surface subtipo, group, layers outside first)
COMPOSICIONES = [
    # Exterior walls
    ('Fachada de ladrillo macizo de un pie sin aislar (anterior a 1979)', 'Muro_Exterior', 'Fachadas',
     ['MORV15', 'LM24', 'YESOV15']),
    ('Fachada capuchina de ladrillo con cámara sin aislar', 'Muro_Exterior', 'Fachadas',
     ['MORV15', 'LP115', 'CAMV5', 'LHD70', 'YESOV15']),
    ('Fachada de ladrillo con 3 cm de EPS (NBE-CT-79)', 'Muro_Exterior', 'Fachadas',
     ['MORV15', 'LP115', 'EPSV30', 'LHD70', 'YESOV15']),
    ('Fachada de ladrillo con 8 cm de lana mineral', 'Muro_Exterior', 'Fachadas',
     ['MORV15', 'LP115', 'MWV80', 'LHD70', 'YESOV15']),
    ('Fachada SATE de 10 cm de EPS sobre bloque de hormigón', 'Muro_Exterior', 'Fachadas',
     ['MORV15', 'EPSV100', 'BH20', 'YESOV15']),
    ('Fachada de bloque cerámico aligerado de 24 cm', 'Muro_Exterior', 'Fachadas',
     ['MORV15', 'TA24', 'YESOV15']),
    ('Fachada de ladrillo con poliuretano proyectado y trasdosado de placa de yeso', 'Muro_Exterior', 'Fachadas',
     ['MORV15', 'LP115', 'PURV40', 'CAMV2', 'PYLV15']),
    ('Muro de piedra tradicional de 50 cm', 'Muro_Exterior', 'Fachadas',
     ['MORV15', 'PIEDRA50', 'YESOV15']),
    # Interior walls and partitions
    ('Tabique de ladrillo hueco doble enlucido', 'Muro_Interior', 'Particiones interiores',
     ['YESOV15', 'LHD70', 'YESOV15']),
    ('Tabique de placa de yeso laminado con lana mineral', 'Muro_Interior', 'Particiones interiores',
     ['PYLV15', 'MWV46', 'PYLV15']),
    ('Medianera de ladrillo con 4 cm de lana mineral', 'Muro_Interior', 'Particiones interiores',
     ['YESOV15', 'LHD70', 'MWV40', 'LP115', 'YESOV15']),
    # Walls against the ground
    ('Muro de sótano de hormigón armado sin aislar', 'Muro_Terreno', 'Muros en contacto con el terreno',
     ['HAV30', 'MORV15']),
    ('Muro de sótano de hormigón armado con 6 cm de XPS', 'Muro_Terreno', 'Muros en contacto con el terreno',
     ['XPSV60', 'HAV30', 'MORV15']),
    # Walls toward unconditioned spaces
    ('Muro a espacio no habitable de ladrillo sin aislar', 'Muro_Otro', 'Muros a espacios no habitables',
     ['YESOV15', 'LP115', 'LHD70', 'YESOV15']),
    ('Muro a espacio no habitable de ladrillo con 4 cm de lana mineral', 'Muro_Otro', 'Muros a espacios no habitables',
     ['YESOV15', 'LP115', 'MWV40', 'LHD70', 'YESOV15']),
    # Roofs
    ('Cubierta plana transitable sin aislar', 'Techo_Exterior', 'Cubiertas',
     ['BALDOSA', 'MORH20', 'BETUN', 'PTE100', 'FU300', 'YESOH15']),
    ('Cubierta plana transitable con 3 cm de EPS (NBE-CT-79)', 'Techo_Exterior', 'Cubiertas',
     ['BALDOSA', 'MORH20', 'BETUN', 'EPSH30', 'PTE100', 'FU300', 'YESOH15']),
    ('Cubierta plana invertida con 10 cm de XPS y grava', 'Techo_Exterior', 'Cubiertas',
     ['GRAVAC', 'XPSH100', 'BETUN', 'PTE100', 'FU300', 'YESOH15']),
    ('Cubierta inclinada de teja sobre forjado con 14 cm de lana mineral', 'Techo_Exterior', 'Cubiertas',
     ['TEJA', 'MORH20', 'FC250', 'MWH140', 'PYLH15']),
    # Slabs between conditioned storeys (seen from below and from above)
    ('Forjado entre plantas de hormigón', 'Techo_Interior', 'Forjados interiores',
     ['BALDOSA', 'MORH40', 'FU300', 'YESOH15']),
    ('Forjado entre plantas con falso techo y lana mineral', 'Techo_Interior', 'Forjados interiores',
     ['PARQUET', 'MORH40', 'FC250', 'CAMH10', 'MWH100', 'PYLH15']),
    ('Suelo entre plantas de hormigón', 'Suelo_Interior', 'Forjados interiores',
     ['BALDOSA', 'MORH40', 'FU300', 'YESOH15']),
    ('Suelo entre plantas con aislamiento a ruido de impacto', 'Suelo_Interior', 'Forjados interiores',
     ['PARQUET', 'MORH40', 'XPSH40', 'FU300', 'YESOH15']),
    # Against the ground
    ('Techo enterrado de hormigón armado con 6 cm de XPS', 'Techo_Terreno', 'Elementos en contacto con el terreno',
     ['XPSH60', 'BETUN', 'HAH30', 'YESOH15']),
    ('Techo enterrado de hormigón armado sin aislar', 'Techo_Terreno', 'Elementos en contacto con el terreno',
     ['BETUN', 'HAH30', 'YESOH15']),
    ('Solera de hormigón sobre encachado sin aislar', 'Suelo_Terreno', 'Elementos en contacto con el terreno',
     ['BALDOSA', 'MORH40', 'SOLERA15', 'GRAVA15']),
    ('Solera de hormigón con 6 cm de XPS', 'Suelo_Terreno', 'Elementos en contacto con el terreno',
     ['BALDOSA', 'MORH40', 'XPSH60', 'SOLERA15', 'GRAVA15']),
    # Toward the outside air, an unconditioned space, a ventilated crawl space
    ('Suelo sobre porche o voladizo sin aislar', 'Suelo_Exterior', 'Suelos',
     ['BALDOSA', 'MORH40', 'LOSA25', 'YESOH15']),
    ('Suelo sobre porche o voladizo con 10 cm de XPS', 'Suelo_Exterior', 'Suelos',
     ['BALDOSA', 'MORH40', 'LOSA25', 'XPSH100', 'MORH20']),
    ('Forjado bajo cubierta no habitable sin aislar', 'Techo_Otro', 'Forjados a espacios no habitables',
     ['FC250', 'YESOH15']),
    ('Forjado bajo cubierta no habitable con 10 cm de lana mineral', 'Techo_Otro', 'Forjados a espacios no habitables',
     ['MWH100', 'FC250', 'YESOH15']),
    ('Suelo sobre garaje o local no habitable sin aislar', 'Suelo_Otro', 'Forjados a espacios no habitables',
     ['BALDOSA', 'MORH40', 'FU300', 'MORH20']),
    ('Suelo sobre garaje o local no habitable con 6 cm de XPS', 'Suelo_Otro', 'Forjados a espacios no habitables',
     ['BALDOSA', 'MORH40', 'XPSH60', 'FU300', 'MORH20']),
    ('Forjado sanitario sobre cámara ventilada sin aislar', 'Suelo_Vacio', 'Forjados sanitarios',
     ['BALDOSA', 'MORH40', 'FC250']),
    ('Forjado sanitario sobre cámara ventilada con 4 cm de XPS', 'Suelo_Vacio', 'Forjados sanitarios',
     ['BALDOSA', 'MORH40', 'XPSH40', 'FC250']),
]

# ---- Glazing, frames, openings ----------------------------------------------------------------
# (key, name, group, U W/m2K, solar factor g)
VIDRIOS = [
    ('VM4', 'VER_M_4 Vidrio monolítico 4 mm', 'Vidrios simples', 5.7, 0.85),
    ('VM6', 'VER_M_6 Vidrio monolítico 6 mm', 'Vidrios simples', 5.6, 0.83),
    ('VD464', 'VER_DC_4-6-4 Doble acristalamiento', 'Dobles acristalamientos', 3.3, 0.75),
    ('VD4124', 'VER_DC_4-12-4 Doble acristalamiento', 'Dobles acristalamientos', 2.8, 0.75),
    ('VDBE4164', 'VER_DB3_4-16-4 Doble bajo emisivo con argón', 'Dobles bajo emisivos', 1.1, 0.60),
    ('VDBE4124', 'VER_DB1_4-12-4 Doble bajo emisivo', 'Dobles bajo emisivos', 1.7, 0.65),
    ('VTBE', 'VER_TB_4-12-4-12-4 Triple bajo emisivo con argón', 'Triples acristalamientos', 0.7, 0.50),
]
# (key, name, group, U W/m2K, frame width m, solar absorptance)
MARCOS = [
    ('MMET', 'Metálico sin rotura de puente térmico', 'Metálicos', 5.7, 0.06, 0.70),
    ('MRPT4', 'Metálico con rotura de puente térmico entre 4 y 12 mm', 'Metálicos', 4.0, 0.07, 0.70),
    ('MRPT12', 'Metálico con rotura de puente térmico mayor de 12 mm', 'Metálicos', 3.2, 0.07, 0.70),
    ('MPVC2', 'PVC dos cámaras', 'PVC', 2.2, 0.07, 0.60),
    ('MPVC5', 'PVC cinco cámaras', 'PVC', 1.3, 0.08, 0.60),
    ('MMAD', 'Madera de densidad media baja', 'Madera', 2.0, 0.07, 0.65),
    ('MPUERTA', 'Hoja de puerta de madera maciza', 'Puertas', 2.2, 0.05, 0.65),
    ('MPUERTAMET', 'Hoja de puerta metálica opaca', 'Puertas', 5.7, 0.05, 0.70),
]
# (name, group, glazing key or None, frame key, frame share %, door)
HUECOS = [
    ('Ventana de vidrio simple con marco metálico', 'Ventanas', 'VM4', 'MMET', 25, False),
    ('Ventana de vidrio doble 4-6-4 con marco metálico', 'Ventanas', 'VD464', 'MMET', 25, False),
    ('Ventana de vidrio doble 4-12-4 con marco de madera', 'Ventanas', 'VD4124', 'MMAD', 30, False),
    ('Ventana de vidrio doble 4-12-4 con marco metálico RPT', 'Ventanas', 'VD4124', 'MRPT4', 25, False),
    ('Ventana bajo emisiva con marco metálico RPT', 'Ventanas', 'VDBE4124', 'MRPT12', 25, False),
    ('Ventana bajo emisiva con argón y marco de PVC', 'Ventanas', 'VDBE4164', 'MPVC2', 30, False),
    ('Ventana de vidrio triple con marco de PVC', 'Ventanas', 'VTBE', 'MPVC5', 30, False),
    ('Escaparate de vidrio simple 6 mm con marco metálico', 'Ventanas', 'VM6', 'MMET', 10, False),
    ('Lucernario bajo emisivo con marco metálico RPT', 'Lucernarios', 'VDBE4124', 'MRPT12', 20, False),
    ('Puerta de madera maciza', 'Puertas', None, 'MPUERTA', 100, True),
    ('Puerta metálica opaca', 'Puertas', None, 'MPUERTAMET', 100, True),
    ('Puerta de madera con vidrio doble', 'Puertas', 'VD4124', 'MPUERTA', 60, True),
]


def numero(v, decimales):
    return ('%.' + str(decimales) + 'f') % v


def elemento(etiqueta, atributos):
    texto = ''.join(' %s=%s' % (k, quoteattr(v if v != '' else ' ')) for k, v in atributos)
    return '\t<%s%s/>\n' % (etiqueta, texto)


def base(ident, nombre, etiqueta, subtipo=''):
    return [('hash', ident), ('name', nombre), ('tipo', etiqueta), ('subtipo', subtipo), ('basedatos', 'Si')]


def resistencia(clave):
    for c in CAMARAS:
        if c[0] == clave:
            return c[4]
    m = next(m for m in MATERIALES if m[0] == clave)
    return m[4] / m[5]


def u_composicion(subtipo, capas):
    """U with surface resistances, W/m2K (what the table test checks)."""
    clase, lado = subtipo.split('_')
    r = sum(resistencia(c) for c in capas) + RSI[clase]
    r += RSI[clase] if lado in ('Interior',) else RSE
    return 1.0 / r


def genera():
    filas = []
    ids = {}
    for n, (clave, nombre, grupo, clase, e, lam, rho, cp, mu) in enumerate(MATERIALES, 1):
        ids[clave] = 'bdp_capa_%03d' % n
        filas.append(elemento('CAPA_MATERIAL', base(ids[clave], nombre, 'CAPA_MATERIAL',
                                                    'Vertical' if clase == 'V' else 'Horizontal') + [
            ('THICKNESS', numero(e, 3)), ('TYPE', 'PROPERTIES'), ('THICKNESS_CHANGE', 'YES'),
            ('THICKNESS_MIN', numero(0.001, 3)), ('THICKNESS_MAX', numero(10.0, 3)),
            ('CONDUCTIVITY', numero(lam, 3)), ('DENSITY', numero(rho, 2)), ('SPECIFIC-HEAT', numero(cp, 2)),
            ('VAPOUR-DIFFUSIVITY-FACTOR', numero(mu, 2)), ('GROUP', grupo), ('IMAGE', ''),
            ('NAME_CALENER', nombre), ('LIBRARY', 'YES'), ('UTIL', 'YES'), ('OBSOLETE', 'NO'),
            ('RESISTANCE', numero(0, 3)), ('usuario', '0'), ('tipo_definicion_eplus', 'propiedades')]))
    for n, (clave, nombre, clase, e, r) in enumerate(CAMARAS, 1):
        ids[clave] = 'bdp_camara_%03d' % n
        filas.append(elemento('CAPA_MATERIAL', base(ids[clave], nombre, 'CAPA_MATERIAL',
                                                    'Vertical' if clase == 'V' else 'Horizontal') + [
            ('THICKNESS', numero(e, 3)), ('TYPE', 'RESISTANCE'), ('THICKNESS_CHANGE', 'NO'),
            ('THICKNESS_MIN', numero(e, 3)), ('THICKNESS_MAX', numero(e, 3)),
            ('CONDUCTIVITY', numero(0, 3)), ('DENSITY', numero(0, 2)), ('SPECIFIC-HEAT', numero(0, 2)),
            ('VAPOUR-DIFFUSIVITY-FACTOR', numero(1, 2)), ('GROUP', 'Cámaras de aire'), ('IMAGE', ''),
            ('NAME_CALENER', nombre), ('LIBRARY', 'YES'), ('UTIL', 'YES'), ('OBSOLETE', 'NO'),
            ('RESISTANCE', numero(r, 3)), ('usuario', '0'), ('tipo_definicion_eplus', 'camara_aire')]))
    subtipos = set()
    for n, (nombre, subtipo, grupo, capas) in enumerate(COMPOSICIONES, 1):
        subtipos.add(subtipo)
        u = u_composicion(subtipo, capas)
        assert 0.1 < u < 6, (nombre, u)
        atributos = base('bdp_compo_%03d' % n, nombre, 'COMPOSICION_CERRAMIENTO', subtipo) + [
            ('GROUP', grupo), ('NAME_CALENER', nombre), ('NAME', nombre), ('TYPE-DEFINITION', '1'),
            ('LIBRARY', 'YES'), ('UTIL', 'YES'), ('IMAGE', ''), ('DEFAULT', 'NO'), ('usuario', '0')]
        atributos += [('ref_capa_material%d' % i, ids[c]) for i, c in enumerate(capas)]
        filas.append(elemento('COMPOSICION_CERRAMIENTO', atributos))
    for n, (clave, nombre, grupo, u, g) in enumerate(VIDRIOS, 1):
        ids[clave] = 'bdp_vidrio_%03d' % n
        filas.append(elemento('VIDRIO', base(ids[clave], nombre, 'VIDRIO') + [
            ('GROUP', grupo), ('TYPE', 'SHADING-COEF'), ('SHADING-COEF', numero(g, 2)),
            ('GLASS-CONDUCTANCE', numero(u, 3)), ('NAME_CALENER', nombre), ('LIBRARY', 'YES'),
            ('UTIL', 'YES'), ('CHANGE', 'NO'), ('usuario', '0')]))
    for n, (clave, nombre, grupo, u, ancho, absor) in enumerate(MARCOS, 1):
        ids[clave] = 'bdp_marco_%03d' % n
        filas.append(elemento('MARCO', base(ids[clave], nombre, 'MARCO') + [
            ('GROUP', grupo), ('FRAME-WIDTH', numero(ancho, 2)), ('FRAME-CONDUCT', numero(u, 3)),
            ('FRAME-ABS', numero(absor, 2)), ('LIBRARY', 'YES'), ('SOURCE', 'CTE'), ('usuario', '0')]))
    for n, (nombre, grupo, vidrio, marco, porcentaje, puerta) in enumerate(HUECOS, 1):
        filas.append(elemento('COMPOSICION_HUECO', base('bdp_hueco_%03d' % n, nombre, 'COMPOSICION_HUECO') + [
            ('TYPE', '1'), ('GROUP', grupo), ('VIDRIO', ids[vidrio] if vidrio else ''), ('MARCO', ids[marco]),
            ('PORCENTAGE', numero(porcentaje, 2)), ('INF-COEF', numero(25 if not puerta else 50, 2)),
            ('NAME_CALENER', nombre), ('IMAGE', ''), ('LIBRARY', 'YES'), ('UTIL', 'YES'),
            ('ISDOOR', 'YES' if puerta else 'NO'), ('DEFAULT', 'NO'), ('usuario', '0')]))
    modelo = {'Muro_Exterior', 'Muro_Interior', 'Muro_Terreno', 'Muro_Otro', 'Techo_Exterior', 'Techo_Interior',
              'Techo_Terreno', 'Techo_Otro', 'Suelo_Exterior', 'Suelo_Interior', 'Suelo_Terreno', 'Suelo_Otro',
              'Suelo_Vacio'}
    assert subtipos == modelo, modelo - subtipos
    return ('<?xml version="1.0" encoding="ISO-8859-1"?>\n'
            '<PROYECTO_VORLANT hash=" " name="bd_programa" tipo="PROYECTO_VORLANT" subtipo=" " basedatos="Si">\n'
            + ''.join(filas) + '</PROYECTO_VORLANT>\n')


def main():
    carpeta = sys.argv[1] if len(sys.argv) > 1 else os.path.join(AQUI, 'database')
    os.makedirs(carpeta, exist_ok=True)
    with open(os.path.join(carpeta, 'bd_programa.xml'), 'wb') as f:
        f.write(genera().encode('cp1252'))
    usuario = os.path.join(carpeta, 'bd_user.xml')
    if not os.path.exists(usuario):
        with open(usuario, 'wb') as f:
            f.write(b'<?xml version="1.0" encoding="ISO-8859-1"?>\n<PROYECTO_VORLANT/>\n')


if __name__ == '__main__':
    main()
