#!/usr/bin/env python3
"""Writes database/help_vorlant.xml: the help text of every property the property grid
shows, element tipo by element tipo, and the pictures of some of their values.

Layout read by the program: root <help_vorlant>; one child per element tipo, one child of
that per variable key, and under it the entries: <ayuda> holds the help text, <defecto>
the picture shown for any value, and an element named after a value the picture of that
value (picture paths relative to the program folder). Run from the repository root."""

import os
from xml.sax.saxutils import escape

ID = "Identificador interno del elemento, calculado a partir de los valores de todas sus propiedades. Lo asigna el programa y no se edita."

def nombre(que):
    return f"Nombre {que}. Debe ser único en el proyecto; se usa en el árbol y en los archivos exportados."

AYUDA = {
    "DATOS_HU": {
        "hash": ID,
        "nomPro": "Nombre del proyecto tal como aparecerá en la Herramienta Unificada y en los informes de certificación.",
        "refCatastral": "Referencia catastral del inmueble (20 caracteres), tal como figura en la Sede Electrónica del Catastro.",
        "tipoVivienda": "Tipo de edificio de viviendas: Unifamiliar para una vivienda aislada, adosada o pareada; Bloque para un edificio con varias viviendas.",
        "numViviendasBloque": "Número de viviendas del bloque. Solo se usa cuando el tipo de vivienda es Bloque.",
        "anio": "Año de construcción del edificio. Se copia también al año de construcción de los datos sísmicos.",
        "comunidad": "Comunidad autónoma donde está el edificio. Al cambiarla se vacían la provincia, la población, la zona climática y la altitud.",
        "provincia": "Provincia donde está el edificio; la lista depende de la comunidad autónoma elegida.",
        "poblacion": "Población donde está el edificio. Al elegirla se fijan la zona climática y la altitud según el Código Técnico de la Edificación.",
        "zonaClimatica": "Zona climática del CTE DB-HE (letra de invierno de alfa a E y número de verano de 1 a 4), tomada de la población elegida.",
        "altitud": "Altitud de la población sobre el nivel del mar, en metros, tomada de la base de localidades.",
        "numRenovacionesHS3": "Renovaciones de aire por hora de la vivienda según el CTE DB-HS 3 (calidad del aire interior).",
        "imgEdif": "Imagen del edificio (archivo BMP) que se incluye en el informe. Doble clic para elegir el archivo.",
        "imgPlano": "Plano de situación del edificio (archivo BMP) que se incluye en el informe. Doble clic para elegir el archivo.",
        "angulo_edificio": "Ángulo en grados entre el norte geográfico y el eje Y de los planos, positivo en sentido horario. Orienta todo el edificio.",
    },
    "DIA_TIPO": {
        "hash": ID,
        "name": nombre("del día tipo"),
    },
    "DISTRIBUCION": {
        "hash": ID,
        "name": nombre("de la distribución horaria anual"),
    },
    "CAPA_MATERIAL": {
        "hash": ID,
        "name": nombre("del material"),
        "THICKNESS": "Espesor de la capa en metros. En el dibujo de la composición cada centímetro ocupa dos píxeles.",
        "CONDUCTIVITY": "Conductividad térmica del material, en W/(m·K). Cuanto menor, más aislante.",
        "DENSITY": "Densidad del material en kg/m3; junto con el calor específico da su inercia térmica.",
        "SPECIFIC-HEAT": "Calor específico del material en J/(kg·K).",
        "RESISTANCE": "Resistencia térmica de la capa en m2·K/W. Se usa para cámaras de aire y capas definidas por resistencia.",
        "tipo_definicion_eplus": "Cómo se escribe la capa para EnergyPlus: por sus propiedades (espesor, conductividad, densidad y calor específico), por su resistencia térmica o como cámara de aire.",
    },
    "COMPOSICION_CERRAMIENTO": {
        "hash": ID,
        "name": nombre("de la composición de cerramiento"),
        "GROUP": "Grupo de la base de datos al que pertenece la composición (muros, cubiertas, suelos...).",
        "NAME": "Nombre de la composición en la base de datos.",
    },
    "VIDRIO": {
        "hash": ID,
        "name": nombre("del vidrio"),
        "GROUP": "Grupo de la base de datos al que pertenece el vidrio.",
        "TYPE": "Tipo de vidrio (simple, doble, bajo emisivo...).",
        "SHADING-COEF": "Factor solar del vidrio (g): fracción de la radiación solar incidente que atraviesa el vidrio, entre 0 y 1.",
        "GLASS-CONDUCTANCE": "Transmitancia térmica del vidrio en W/(m2·K).",
    },
    "MARCO": {
        "hash": ID,
        "name": nombre("del marco"),
        "GROUP": "Grupo de la base de datos al que pertenece el marco (metálico, madera, PVC...).",
        "FRAME-WIDTH": "Espesor del marco en metros.",
        "FRAME-CONDUCT": "Transmitancia térmica del marco en W/(m2·K).",
        "FRAME-ABS": "Absortividad de la cara exterior del marco a la radiación solar, entre 0 y 1 (depende del color).",
    },
    "COMPOSICION_HUECO": {
        "hash": ID,
        "name": nombre("de la composición de hueco"),
        "GROUP": "Grupo de la base de datos al que pertenece la composición de hueco.",
        "VIDRIO": "Vidrio de la composición, elegido de la base de datos.",
        "MARCO": "Marco de la composición, elegido de la base de datos.",
        "PORCENTAGE": "Porcentaje de la superficie del hueco ocupado por el marco.",
    },
    "PLANTA": {
        "hash": ID,
        "name": nombre("de la planta"),
        "cota": "Cota del suelo de la planta en metros sobre el terreno, tomada de la lista de planos.",
        "altura": "Altura de la planta en metros, de suelo a suelo de la planta superior.",
    },
    "LOCAL": {
        "hash": ID,
        "name": "Nombre del espacio, leído del texto de la capa TEXTO_LIDER. Los espacios del mismo nombre se distinguen con [[n]]; si se renombra uno, se desvincula de los demás.",
        "TipoAcondicionado": "Acondicionado si el espacio tiene calefacción o refrigeración; No habitable para garajes, trasteros y otros espacios sin ocupación habitual.",
        "Superficie": "Superficie útil del suelo del espacio en m2, calculada de su contorno.",
        "Volumen": "Volumen del espacio en m3: superficie por altura libre.",
        "distri_termocal": "Distribución horaria anual de la temperatura de consigna de calefacción, en ºC.",
        "distri_termoref": "Distribución horaria anual de la temperatura de consigna de refrigeración, en ºC.",
        "m2_per": "Superficie por ocupante en m2/persona: la ocupación máxima es la superficie dividida por este valor.",
        "w_per": "Calor total emitido por cada ocupante según su actividad, en W por persona (unos 120 W en actividad sedentaria).",
        "distri_ocu": "Distribución horaria anual de la ocupación: fracción de la ocupación máxima en cada hora.",
        "ilu_wm2": "Potencia de iluminación instalada por m2 de superficie, en W/m2.",
        "distri_ilu": "Distribución horaria anual del uso de la iluminación: fracción de la potencia en cada hora.",
        "equ_sen_wm2": "Carga sensible de los equipos por m2 de superficie, en W/m2.",
        "equ_lat_wm2": "Carga latente (vapor de agua) de los equipos por m2 de superficie, en W/m2.",
        "distri_equ": "Distribución horaria anual del uso de los equipos: fracción de la carga en cada hora.",
        "tipo_vent": "Cómo se da la ventilación: por persona (l/s por ocupante), en renovaciones por hora del volumen o como caudal fijo.",
        "vent_renh": "Valor de la ventilación en las unidades del tipo elegido: l/s por persona, renovaciones por hora o caudal.",
        "distri_ven": "Distribución horaria anual de la ventilación: fracción del caudal en cada hora.",
    },
    "CERRAMIENTO": {
        "hash": ID,
        "name": nombre("del cerramiento"),
        "subtipo": "Tipo de cerramiento según su posición (muro, techo o suelo) y lo que tiene al otro lado (exterior, otro espacio, terreno...).",
        "Superficie": "Superficie del cerramiento en m2, sin descontar los huecos.",
        "composicion": "Composición constructiva del cerramiento: sus capas de material de exterior a interior, elegida de la base de datos.",
        "U": "Transmitancia de las capas de la composición en W/(m2·K): 1 / la suma de sus resistencias, sin las resistencias superficiales interior y exterior (Rsi, Rse) que suma la U del cerramiento (un muro exterior con 3.57 de capas tiene U = 1 / (1/3.57 + 0.13 + 0.04) = 2.22).",
        "PESO": "Masa por unidad de superficie del cerramiento en kg/m2, calculada de sus capas.",
        "color": "Color de la cara exterior; fija el coeficiente de absorción solar (claro, medio, oscuro o el que indique el usuario).",
        "ABSORPTANCE": "Coeficiente de absorción de la cara exterior a la radiación solar, entre 0 y 1.",
        "suphermano": "Superficie del espacio vecino que coincide con este cerramiento interior.",
        "orientacion": "Orientación de la cara exterior del cerramiento, calculada de su normal y del ángulo del edificio.",
    },
    "HUECO": {
        "hash": ID,
        "name": nombre("del hueco"),
        "Superficie": "Superficie del hueco en m2, marco incluido.",
        "composicion": "Composición del hueco (vidrio y marco), elegida de la base de datos.",
        "U": "Transmitancia térmica del hueco en W/(m2·K), de su vidrio y su marco.",
        "FS": "Factor solar del hueco, del vidrio y de la fracción de marco.",
        "SETBACK": "Retranqueo del hueco respecto a la cara exterior del muro, en metros.",
        "OVERHANG_A": "Voladizo: distancia vertical entre el borde superior del hueco y el voladizo, en metros.",
        "OVERHANG_B": "Voladizo: distancia horizontal que sobresale a cada lado del hueco, en metros.",
        "OVERHANG_W": "Voladizo: anchura del voladizo, en metros.",
        "OVERHANG_D": "Voladizo: profundidad (vuelo) del voladizo, en metros.",
        "OVERHANG_ANGLE": "Voladizo: ángulo de inclinación del voladizo respecto a la horizontal, en grados.",
        "LEFT_FIN_A": "Aleta izquierda: separación entre la aleta y el borde del hueco, en metros.",
        "LEFT_FIN_B": "Aleta izquierda: distancia entre la parte superior de la aleta y el borde superior del hueco, en metros.",
        "LEFT_FIN_H": "Aleta izquierda: altura de la aleta, en metros.",
        "LEFT_FIN_D": "Aleta izquierda: profundidad de la aleta, en metros.",
        "RIGHT_FIN_A": "Aleta derecha: separación entre la aleta y el borde del hueco, en metros.",
        "RIGHT_FIN_B": "Aleta derecha: distancia entre la parte superior de la aleta y el borde superior del hueco, en metros.",
        "RIGHT_FIN_H": "Aleta derecha: altura de la aleta, en metros.",
        "RIGHT_FIN_D": "Aleta derecha: profundidad de la aleta, en metros.",
        "COEF1": "Factor corrector del factor solar con la protección solar no instalada.",
        "COEF2": "Factor corrector del factor solar con la protección solar instalada.",
        "COEF3": "Factor corrector de la transmitancia con la protección no instalada.",
        "COEF4": "Factor corrector de la transmitancia con la protección instalada.",
        "suphermano": "Superficie vecina que coincide con este hueco.",
        "orientacion": "Orientación del hueco, la del cerramiento que lo contiene.",
    },
    "EPLUS_SISTEMA": {
        "hash": ID,
        "name": nombre("del sistema de climatización de EnergyPlus"),
        "subtipo": "Tipo de sistema de climatización de EnergyPlus (cargas ideales o fancoil).",
    },
    "EPLUS_EQUIPO": {
        "hash": ID,
        "name": nombre("del equipo de climatización"),
        "subtipo": "Tipo de equipo de climatización de EnergyPlus.",
        "sistema": "Sistema de climatización al que pertenece el equipo.",
        "local": "Espacio al que da servicio el equipo.",
    },
    "SISMO_DATOS_GENERALES": {
        "hash": ID,
        "orig_esp_cap": "Origen del espectro de capacidad: calculado automáticamente, dado por el usuario para la capacidad o dado por el usuario completo.",
        "prof_cimen_m": "Profundidad de la cimentación bajo la rasante, en metros.",
        "long_fachada_libre_m": "Longitud de la fachada libre del edificio, en metros.",
        "posicion_manzana_riskue": "Posición del edificio en la manzana según el método Risk-UE: en extremo, en esquina o entre medianeras.",
        "dif_alt_edif_izq": "Altura del edificio vecino de la izquierda comparada con la del edificio: más alto, igual o más bajo.",
        "dif_alt_edif_der": "Altura del edificio vecino de la derecha comparada con la del edificio: más alto, igual o más bajo.",
        "normativa": "Norma sísmica con la que se evalúa el edificio.",
        "norm_japonesa": "Estado límite de la norma japonesa: limitación de daños o seguridad de las vidas.",
        "estado_conservacion_riskue": "Estado de conservación del edificio según el método Risk-UE.",
        "categoria_edificio": "Categoría (importancia) del edificio según la norma sísmica, de I a IV.",
        "tipo_estructural": "Tipo estructural del edificio: material de los muros o de la estructura y tipo de forjado.",
        "anyo_contruccion": "Año de construcción del edificio. Se copia también al año de construcción de los datos generales.",
        "aceleracion_basica": "Aceleración sísmica básica del emplazamiento, como fracción de g.",
        "longitud_und": "Unidad de longitud de los datos sísmicos.",
        "longitud_precision": "Número de decimales con que se dan las longitudes sísmicas.",
        "PCSd": "Punto de capacidad: desplazamiento espectral de la rama de daños.",
        "PCSa": "Punto de capacidad: aceleración espectral de la rama de daños.",
        "PCUSd": "Punto de capacidad última: desplazamiento espectral.",
        "PCUSa": "Punto de capacidad última: aceleración espectral.",
        "Sd1": "Desplazamiento espectral del umbral del estado de daño 1 (leve).",
        "Sd2": "Desplazamiento espectral del umbral del estado de daño 2 (moderado).",
        "Sd3": "Desplazamiento espectral del umbral del estado de daño 3 (severo).",
        "Sd4": "Desplazamiento espectral del umbral del estado de daño 4 (colapso).",
    },
    "SISMO_DEFICIENCIAS": {
        "hash": ID,
        "golpeteo_edificios": "Riesgo de golpeteo con los edificios vecinos: si sus forjados casan o no con los del edificio.",
        "piso_blando": "Si el edificio tiene un piso blando (una planta mucho menos rígida que las demás, como una planta baja diáfana).",
        "columna_corta": "Si hay pilares cortos (por ejemplo entre ventanas altas), ya corregidos o si no aplica.",
        "planta_irregular": "Si la planta del edificio es irregular (formas en L, T o con entrantes grandes).",
        "ductilidad_union": "Ductilidad de las uniones de la estructura: grande, normal o baja.",
        "anclaje_armada_chimenea": "Si las chimeneas están armadas y ancladas a la estructura.",
        "anclaje_arriostrado_parapeto": "Si los parapetos y antepechos están anclados y arriostrados.",
        "anclaje_revestimiento_pesado_fachada": "Si los revestimientos pesados de fachada están anclados.",
        "anclaje_gran_acristalamiento": "Si los grandes acristalamientos están bien anclados.",
        "anclaje_marquesina": "Si las marquesinas están ancladas a la estructura.",
        "estado_muro_mamposteria": "Estado de los muros de mampostería: fisurados, con el mortero deteriorado o en buen estado.",
        "estado_muros_ha": "Estado de los muros de hormigón armado: fisurados o en buen estado.",
        "estado_elementos_acero": "Estado de los elementos de acero: con corrosión o fisuras, o en buen estado.",
        "estado_elementos_ha": "Estado de los elementos de hormigón armado: armaduras oxidadas, fisuras o falta de recubrimiento, o buen estado.",
        "estado_elementos_madera": "Estado de los elementos de madera: con pudrición, humedad o quemados, o en buen estado.",
        "atado_cimentacion": "Atado de la cimentación: en ambas direcciones, en una, ninguno o losa.",
        "riesgo_ladera": "Si el edificio está en una ladera con riesgo de deslizamiento.",
        "aperturas_muros_mamposteria": "Si las aperturas de los muros de mampostería están reforzadas.",
        "enlace_forjado_muro_mamposteria": "Si los forjados están bien enlazados con los muros de mampostería.",
    },
    "SISMO_PLANTA": {
        "hash": ID,
        "name": nombre("de la planta sísmica"),
        "zr_m": "Cota de la planta sobre la rasante, en metros.",
        "canto_m": "Canto del forjado de la planta, en metros.",
        "pp_kN_m2": "Peso propio del forjado, en kN/m2.",
        "cp_kN_m2": "Carga permanente de la planta (solados, tabiquería...), en kN/m2.",
        "su_kN_m2": "Sobrecarga de uso de la planta, en kN/m2.",
    },
    "SISMO_PILAR": {
        "hash": ID,
        "name": nombre("del pilar"),
        "tipo_definicion": "Automática si las propiedades de la sección se calculan de su contorno; Usuario si se dan a mano.",
        "material": "Material del pilar: hormigón armado (HA), acero (ACE) o madera (MAD).",
        "area_cm2": "Área de la sección del pilar, en cm2.",
        "ia_cm4": "Momento de inercia de la sección respecto a un eje, en cm4.",
        "ic_cm4": "Momento de inercia de la sección respecto al otro eje, en cm4.",
        "planta": "Planta sísmica a la que pertenece el pilar.",
    },
    "SISMO_MUROCARGA": {
        "hash": ID,
        "name": nombre("del muro de carga"),
        "tipomurocarga": "Tipo de muro de carga: mampostería, bloques, hormigón armado, acoplado, en masa o pretensado.",
        "espesor_m": "Espesor del muro, en metros.",
        "planta": "Planta sísmica a la que pertenece el muro.",
    },
    "SISMO_VIGA": {
        "hash": ID,
        "name": nombre("de la viga"),
        "tipo_definicion": "Automática si las propiedades de la sección se calculan de sus dimensiones; Usuario si se dan a mano.",
        "material": "Material de la viga: hormigón armado (HA), acero (ACE) o madera (MAD).",
        "ancho_m": "Ancho de la viga, en metros.",
        "canto_m": "Canto de la viga, en metros.",
        "area_cm2": "Área de la sección de la viga, en cm2.",
        "ih_cm4": "Momento de inercia respecto al eje horizontal, en cm4.",
        "iv_cm4": "Momento de inercia respecto al eje vertical, en cm4.",
        "planta": "Planta sísmica a la que pertenece la viga.",
    },
    "SISMO_ESTRATO": {
        "hash": ID,
        "name": nombre("del estrato del terreno"),
        "tipo_definicion": "Automática si las propiedades del estrato se toman de su tipo; Usuario si se dan a mano.",
        "espesor": "Espesor del estrato, en metros.",
        "tipoestrato": "Tipo de terreno del estrato: roca, roca fragmentada, suelo duro, granular, blando o vulnerable.",
        "pesoespap_kN_m3": "Peso específico aparente del estrato, en kN/m3.",
        "vs_m_s": "Velocidad de las ondas de cizalla en el estrato, en m/s.",
        "nspt": "Número de golpes del ensayo de penetración estándar (SPT).",
        "cu_kN_m2": "Resistencia al corte sin drenaje, en kN/m2.",
        "amortiguacion_x100": "Amortiguamiento del estrato, en tanto por ciento.",
    },
    "SISMO_TERRENO": {
        "hash": ID,
        "name": nombre("del terreno"),
    },
    "SISTEMA_ACS": {
        "hash": ID,
        "name": nombre("del sistema de agua caliente sanitaria"),
        "tipoSistema": "Sistema de producción de agua caliente sanitaria: acumulador con resistencia eléctrica o calentador (caldera).",
        "NumViviendas": "Número de viviendas a las que da servicio el sistema.",
        "porcentajeES": "Porcentaje de la demanda de agua caliente cubierto por energía solar.",
        "contribucionSolarMinima": "Contribución solar mínima exigida por el CTE DB-HE 4, en porcentaje.",
        "rendCaldera": "Rendimiento medio estacional de la caldera o calentador.",
        "tipoEnergia": "Combustible o energía del calentador.",
    },
    "SOMBRA": {
        "hash": ID,
        "name": nombre("del elemento de sombra"),
        "ref_poligono": "Polígono de la sombra: sus vértices se ven y se editan en el panel de la derecha.",
        "distri_transmitancia": "Distribución horaria anual de la transmitancia solar de la sombra: 0 opaca, 1 transparente.",
    },
    "GRUPO_ELEMENTOS": {
        "hash": ID,
        "name": nombre("del grupo de elementos"),
    },
    "POLYGON": {
        "hash": ID,
        "name": nombre("del polígono"),
    },
    "LINEA": {
        "hash": ID,
        "name": nombre("de la línea"),
    },
    "ZONA_VENTILACION": {
        "hash": ID,
        "name": nombre("de la zona de ventilación"),
    },
    "ZONA_DEMANDA": {
        "hash": ID,
        "name": nombre("de la zona de demanda"),
    },
}

MESES = ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
         "octubre", "noviembre", "diciembre"]
DIAS_MES = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]

def fecha(d):
    for m, n in enumerate(DIAS_MES):
        if d < n:
            return f"{d + 1} de {MESES[m]}"
        d -= n

for h in range(24):
    AYUDA["DIA_TIPO"][f"hora_{h}"] = (
        f"Valor del día tipo entre las {h}:00 y las {h + 1}:00: fracción de la carga o temperatura de consigna en ºC.")
for d in range(365):
    AYUDA["DISTRIBUCION"][f"dia_{d}"] = f"Día tipo que sigue la distribución el {fecha(d)} (día {d + 1} del año)."
for k in range(64):
    for eje in "xyz":
        AYUDA["POLYGON"][f"{eje}_{k}"] = (
            f"Coordenada {eje.upper()} del vértice {k + 1} del polígono, en metros.")

# Pictures: for every value, or for some values of a property.
IMAGENES = {
    ("HUECO", clave): {"defecto": "database/imagenes/ayuda_voladizo.jpg"}
    for clave in ("SETBACK", "OVERHANG_A", "OVERHANG_B", "OVERHANG_W", "OVERHANG_D", "OVERHANG_ANGLE")
}
IMAGENES[("CERRAMIENTO", "color")] = {
    "Claro": "database/imagenes/ayuda_color_claro.jpg",
    "Medio": "database/imagenes/ayuda_color_medio.jpg",
    "Oscuro": "database/imagenes/ayuda_color_oscuro.jpg",
}


def main():
    lineas = ['<?xml version="1.0" encoding="UTF-8"?>',
              "<!-- Written by data/genera_ayuda.py: edit that file, not this one. -->",
              "<help_vorlant>"]
    for tipo, variables in AYUDA.items():
        lineas.append(f"\t<{tipo}>")
        for clave, texto in variables.items():
            lineas.append(f"\t\t<{clave}>")
            lineas.append(f"\t\t\t<ayuda>{escape(texto)}</ayuda>")
            for valor, imagen in IMAGENES.get((tipo, clave), {}).items():
                lineas.append(f"\t\t\t<{valor}>{escape(imagen)}</{valor}>")
            lineas.append(f"\t\t</{clave}>")
        lineas.append(f"\t</{tipo}>")
    lineas.append("</help_vorlant>")
    ruta = os.path.join("data", "database", "help_vorlant.xml")
    with open(ruta, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lineas) + "\n")


if __name__ == "__main__":
    main()
