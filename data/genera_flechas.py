#!/usr/bin/env python3
"""Writes database/imagenes/flechaA.bmp ... flechaG.bmp, the rating arrows of Vorlant's
certification page.

Each arrow is a band of the rating's colour on the energy label's scale (A dark green
to G red) ending in a point to the left, with the letter in white (black on the light
colours). Around the point lies magenta, the colour the page shows as transparent: the
colour of the bottom-left pixel, as the form library's transparent pictures have it. The letters are
drawn from a small 5 x 7 pixel font below, scaled up, so the pictures need nothing but
this script. The files are uncompressed 24-bit BMP, which every picture reader takes.

Run it from anywhere; it writes the pictures into database/imagenes beside itself (or
into the folder given as argument).
"""
import os
import struct
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
DESTINO = os.path.join(AQUI, 'database', 'imagenes')

ANCHO, ALTO = 72, 26
ESCALA = 3  # pixels of the picture per pixel of the font

# The label's colours, A to G (red, green, blue).
COLORES = {
    'A': (0, 140, 68),
    'B': (76, 176, 70),
    'C': (187, 212, 42),
    'D': (255, 222, 0),
    'E': (252, 176, 28),
    'F': (239, 113, 33),
    'G': (226, 30, 38),
}

# 5 x 7 letters, one text per row, '#' for a set pixel.
LETRAS = {
    'A': [' ### ', '#   #', '#   #', '#####', '#   #', '#   #', '#   #'],
    'B': ['#### ', '#   #', '#   #', '#### ', '#   #', '#   #', '#### '],
    'C': [' ### ', '#   #', '#    ', '#    ', '#    ', '#   #', ' ### '],
    'D': ['#### ', '#   #', '#   #', '#   #', '#   #', '#   #', '#### '],
    'E': ['#####', '#    ', '#    ', '#### ', '#    ', '#    ', '#####'],
    'F': ['#####', '#    ', '#    ', '#### ', '#    ', '#    ', '#    '],
    'G': [' ### ', '#   #', '#    ', '# ###', '#   #', '#   #', ' ### '],
}


def dibuja(letra):
    """Rows of (r, g, b), top row first."""
    fondo = (255, 0, 255)
    color = COLORES[letra]
    punta = ALTO // 2
    filas = []
    for y in range(ALTO):
        # The point: the band starts further right the further the row is from the middle.
        inicio = abs(y - (ALTO - 1) / 2.0)
        filas.append([color if x >= inicio else fondo for x in range(ANCHO)])
    izquierda = punta + 6
    arriba = (ALTO - 7 * ESCALA) // 2
    texto = (255, 255, 255) if letra not in 'CD' else (0, 0, 0)
    for fy, fila in enumerate(LETRAS[letra]):
        for fx, c in enumerate(fila):
            if c != '#':
                continue
            for dy in range(ESCALA):
                for dx in range(ESCALA):
                    filas[arriba + fy * ESCALA + dy][izquierda + fx * ESCALA + dx] = texto
    return filas


def bmp(filas):
    alto, ancho = len(filas), len(filas[0])
    relleno = (4 - (ancho * 3) % 4) % 4
    datos = bytearray()
    for fila in reversed(filas):  # BMP rows go from the bottom up
        for r, g, b in fila:
            datos += bytes((b, g, r))
        datos += b'\0' * relleno
    cabecera_info = struct.pack('<IiiHHIIiiII', 40, ancho, alto, 1, 24, 0, len(datos), 2835, 2835, 0, 0)
    cabecera = struct.pack('<2sIHHI', b'BM', 14 + len(cabecera_info) + len(datos), 0, 0,
                           14 + len(cabecera_info))
    return cabecera + cabecera_info + bytes(datos)


def main():
    destino = sys.argv[1] if len(sys.argv) > 1 else DESTINO
    os.makedirs(destino, exist_ok=True)
    for letra in sorted(COLORES):
        with open(os.path.join(destino, 'flecha%s.bmp' % letra), 'wb') as f:
            f.write(bmp(dibuja(letra)))


if __name__ == '__main__':
    main()
