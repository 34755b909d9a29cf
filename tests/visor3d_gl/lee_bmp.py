#!/usr/bin/env python3
"""Reads a BMP file on its own (no imaging library) and prints its size and the colour
of the pixels asked for, counted from the top left corner:

    lee_bmp.py fichero.bmp x1 y1 x2 y2 ...
    -> "ancho alto bits" then one "r g b" line per pixel

Exit status 1, with the reason, when the file is not a BMP this reader accepts
(uncompressed 24 or 32 bits, or 32 bits with bit fields)."""
import struct
import sys


def main():
    ruta, coords = sys.argv[1], [int(v) for v in sys.argv[2:]]
    datos = open(ruta, "rb").read()
    if len(datos) < 54 or datos[:2] != b"BM":
        sys.exit("no es un BMP")
    tam_fichero, _, desplazamiento = struct.unpack_from("<IIi", datos, 2)
    if tam_fichero != len(datos):
        sys.exit("el tamaño de la cabecera (%d) no es el del fichero (%d)" % (tam_fichero, len(datos)))
    tam_info, ancho, alto, planos, bits, compresion = struct.unpack_from("<IiiHHI", datos, 14)
    if tam_info < 40 or planos != 1 or bits not in (24, 32) or compresion not in (0, 3):
        sys.exit("formato no admitido: info %d, planos %d, bits %d, compresion %d"
                 % (tam_info, planos, bits, compresion))
    mascaras = (0x00FF0000, 0x0000FF00, 0x000000FF)
    if compresion == 3:
        mascaras = struct.unpack_from("<III", datos, 14 + 40 if tam_info == 40 else 54)
    de_abajo_arriba = alto > 0
    alto = abs(alto)
    fila = ((ancho * bits + 31) // 32) * 4
    if desplazamiento + fila * alto > len(datos):
        sys.exit("faltan datos de imagen")
    print(ancho, alto, bits)

    def canal(valor, mascara):
        if mascara == 0:
            return 0
        desp = (mascara & -mascara).bit_length() - 1
        return ((valor & mascara) >> desp) * 255 // (mascara >> desp)

    for x, y in zip(coords[0::2], coords[1::2]):
        if not (0 <= x < ancho and 0 <= y < alto):
            sys.exit("pixel fuera de la imagen: %d %d" % (x, y))
        f = alto - 1 - y if de_abajo_arriba else y
        i = desplazamiento + f * fila + x * (bits // 8)
        if bits == 24:
            b, g, r = datos[i], datos[i + 1], datos[i + 2]
        else:
            v = struct.unpack_from("<I", datos, i)[0]
            r, g, b = (canal(v, m) for m in mascaras)
        print(r, g, b)


if __name__ == "__main__":
    main()
