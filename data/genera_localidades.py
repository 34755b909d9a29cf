#!/usr/bin/env python3
"""Writes database/Localidades_Zonas.xml, the localities library of Vorlant.

Every autonomous community and autonomous city of Spain, each province with its capital
first and a few further towns. Each town has its altitude (m), latitude and longitude
(degrees, west negative), the climate zone of the building code (CTE DB-HE, Annex B) and
its standard time zone (hours east of UTC, summer time aside: 1 on the Peninsula, the
Balearic Islands, Ceuta and Melilla, 0 on the Canary Islands, the official times of
Spain).

The climate zone of a town is not written by hand: it follows the code's rule, the
altitude bands of its province. Each province below lists its bands as (highest altitude
of the band in metres, zone); the last band has no limit. The Canary Islands' winter
letter alpha is written "alfa", since the library holds Windows-1252 text, which has no
Greek letters.

File layout read by XML_BD_LOCALIDADES: root comunidades_autonomas; comunidad_autonoma
(nombre, provincias); provincia (nombre, localidades); localidad (nombre, zonaClimatica,
altitud, latitud, longitud, husoHorario). Every value is written between two double quotes, which the
reader takes off; the file is UTF-8.

Run it from anywhere; it writes database/Localidades_Zonas.xml beside itself (or the
path given as argument).
"""
import os
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
DESTINO = os.path.join(AQUI, 'database', 'Localidades_Zonas.xml')

# (community, [(province, bands, [(town, altitude, latitude, longitude), ...]), ...])
# The first town of each province is its capital.
COMUNIDADES = [
    ('Andalucía', [
        ('Almería', [(100, 'A4'), (250, 'B4'), (400, 'B3'), (800, 'C3'), (None, 'D3')], [
            ('Almería', 16, 36.840, -2.468),
            ('Roquetas de Mar', 4, 36.764, -2.615),
            ('El Ejido', 140, 36.776, -2.815),
            ('Níjar', 356, 36.966, -2.206),
            ('Huércal-Overa', 272, 37.389, -1.944),
            ('Vélez-Rubio', 838, 37.648, -2.077),
        ]),
        ('Cádiz', [(150, 'A3'), (450, 'B3'), (600, 'C3'), (850, 'C2'), (None, 'D2')], [
            ('Cádiz', 11, 36.527, -6.288),
            ('Jerez de la Frontera', 56, 36.686, -6.137),
            ('Algeciras', 20, 36.128, -5.447),
            ('Arcos de la Frontera', 185, 36.750, -5.806),
            ('Ubrique', 337, 36.678, -5.446),
            ('Grazalema', 823, 36.760, -5.368),
        ]),
        ('Córdoba', [(313, 'B4'), (513, 'C3'), (713, 'C2'), (1113, 'D1'), (None, 'E1')], [
            ('Córdoba', 106, 37.884, -4.779),
            ('Puente Genil', 171, 37.390, -4.767),
            ('Montilla', 371, 37.586, -4.639),
            ('Lucena', 485, 37.409, -4.485),
            ('Pozoblanco', 649, 38.379, -4.848),
            ('Priego de Córdoba', 649, 37.438, -4.195),
        ]),
        ('Granada', [(50, 'A4'), (350, 'B4'), (600, 'C4'), (800, 'C3'), (1300, 'D3'), (None, 'E1')], [
            ('Granada', 738, 37.177, -3.599),
            ('Almuñécar', 24, 36.734, -3.690),
            ('Motril', 43, 36.745, -3.518),
            ('Loja', 475, 37.169, -4.151),
            ('Baza', 872, 37.490, -2.773),
            ('Guadix', 913, 37.300, -3.139),
            ('Capileira', 1436, 36.961, -3.359),
        ]),
        ('Huelva', [(50, 'A4'), (150, 'B4'), (350, 'B3'), (800, 'C3'), (None, 'D3')], [
            ('Huelva', 24, 37.261, -6.945),
            ('Lepe', 28, 37.255, -7.204),
            ('Almonte', 75, 37.264, -6.517),
            ('Valverde del Camino', 272, 37.575, -6.754),
            ('Aracena', 682, 37.893, -6.561),
        ]),
        ('Jaén', [(350, 'B4'), (750, 'C4'), (1250, 'D3'), (None, 'E1')], [
            ('Jaén', 573, 37.779, -3.785),
            ('Andújar', 212, 38.039, -4.051),
            ('Linares', 419, 38.095, -3.636),
            ('Úbeda', 757, 38.013, -3.370),
            ('Cazorla', 836, 37.911, -3.003),
            ('Alcalá la Real', 918, 37.461, -3.923),
        ]),
        ('Málaga', [(200, 'A3'), (400, 'B3'), (800, 'C1'), (None, 'D1')], [
            ('Málaga', 11, 36.721, -4.421),
            ('Marbella', 27, 36.510, -4.883),
            ('Vélez-Málaga', 64, 36.781, -4.100),
            ('Antequera', 575, 37.019, -4.560),
            ('Ronda', 739, 36.742, -5.166),
        ]),
        ('Sevilla', [(209, 'B4'), (409, 'B3'), (609, 'C2'), (809, 'C1'), (1009, 'D1'), (None, 'E1')], [
            ('Sevilla', 7, 37.389, -5.984),
            ('Dos Hermanas', 42, 37.283, -5.921),
            ('Écija', 101, 37.542, -5.083),
            ('Carmona', 248, 37.471, -5.642),
            ('Osuna', 328, 37.238, -5.103),
            ('Cazalla de la Sierra', 590, 37.930, -5.762),
        ]),
    ]),
    ('Aragón', [
        ('Huesca', [(632, 'D2'), (None, 'E1')], [
            ('Huesca', 488, 42.140, -0.408),
            ('Fraga', 118, 41.522, 0.349),
            ('Monzón', 279, 41.911, 0.194),
            ('Barbastro', 329, 42.036, 0.127),
            ('Sabiñánigo', 790, 42.519, -0.364),
            ('Jaca', 820, 42.570, -0.549),
        ]),
        ('Teruel', [(1195, 'D2'), (None, 'E1')], [
            ('Teruel', 915, 40.345, -1.107),
            ('Alcañiz', 338, 41.050, -0.133),
            ('Calamocha', 884, 40.918, -1.297),
            ('Albarracín', 1171, 40.408, -1.444),
            ('Cantavieja', 1299, 40.526, -0.404),
        ]),
        ('Zaragoza', [(407, 'D3'), (607, 'D2'), (None, 'E1')], [
            ('Zaragoza', 199, 41.649, -0.889),
            ('Caspe', 150, 41.234, -0.039),
            ('Ejea de los Caballeros', 318, 42.126, -1.137),
            ('Tarazona', 480, 41.905, -1.725),
            ('Calatayud', 534, 41.353, -1.643),
            ('Daroca', 797, 41.114, -1.414),
        ]),
    ]),
    ('Principado de Asturias', [
        ('Asturias', [(414, 'C1'), (814, 'D1'), (None, 'E1')], [
            ('Oviedo', 232, 43.361, -5.849),
            ('Gijón', 3, 43.532, -5.661),
            ('Avilés', 13, 43.556, -5.925),
            ('Mieres', 209, 43.250, -5.777),
            ('Cangas del Narcea', 385, 43.177, -6.549),
            ('Somiedo', 720, 43.093, -6.256),
        ]),
    ]),
    ('Illes Balears', [
        ('Illes Balears', [(401, 'B3'), (801, 'C1'), (None, 'D1')], [
            ('Palma', 13, 39.570, 2.650),
            ('Eivissa', 4, 38.909, 1.433),
            ('Ciutadella de Menorca', 25, 40.001, 3.840),
            ('Maó-Mahón', 55, 39.889, 4.265),
            ('Manacor', 80, 39.570, 3.209),
            ('Inca', 120, 39.721, 2.911),
            ('Valldemossa', 425, 39.710, 2.622),
        ]),
    ]),
    ('Canarias', [
        ('Las Palmas', [(314, 'alfa3'), (514, 'A2'), (714, 'B2'), (None, 'C2')], [
            ('Las Palmas de Gran Canaria', 8, 28.124, -15.430),
            ('Arrecife', 21, 28.963, -13.548),
            ('Puerto del Rosario', 20, 28.500, -13.862),
            ('Telde', 130, 27.994, -15.417),
            ('Teror', 543, 28.060, -15.548),
            ('Tejeda', 1050, 27.995, -15.615),
        ]),
        ('Santa Cruz de Tenerife', [(200, 'alfa3'), (400, 'A2'), (600, 'B2'), (None, 'C2')], [
            ('Santa Cruz de Tenerife', 4, 28.468, -16.254),
            ('Puerto de la Cruz', 9, 28.414, -16.548),
            ('Santa Cruz de La Palma', 2, 28.684, -17.765),
            ('San Sebastián de La Gomera', 12, 28.092, -17.110),
            ('San Cristóbal de La Laguna', 550, 28.488, -16.316),
            ('Valverde', 571, 27.809, -17.915),
            ('Vilaflor de Chasna', 1400, 28.157, -16.636),
        ]),
    ]),
    ('Cantabria', [
        ('Cantabria', [(401, 'C1'), (801, 'D1'), (None, 'E1')], [
            ('Santander', 15, 43.462, -3.810),
            ('Laredo', 5, 43.410, -3.416),
            ('Castro-Urdiales', 11, 43.385, -3.216),
            ('Torrelavega', 23, 43.349, -4.048),
            ('Potes', 291, 43.154, -4.623),
            ('Reinosa', 850, 43.002, -4.138),
        ]),
    ]),
    ('Castilla y León', [
        ('Ávila', [(550, 'D2'), (850, 'D1'), (None, 'E1')], [
            ('Ávila', 1131, 40.656, -4.700),
            ('Candeleda', 428, 40.155, -5.240),
            ('Arenas de San Pedro', 510, 40.210, -5.088),
            ('Arévalo', 827, 41.064, -4.718),
            ('El Barco de Ávila', 1009, 40.357, -5.524),
        ]),
        ('Burgos', [(600, 'D1'), (None, 'E1')], [
            ('Burgos', 861, 42.341, -3.702),
            ('Miranda de Ebro', 463, 42.686, -2.947),
            ('Briviesca', 725, 42.549, -3.322),
            ('Aranda de Duero', 798, 41.670, -3.689),
        ]),
        ('León', [(None, 'E1')], [
            ('León', 838, 42.599, -5.567),
            ('Ponferrada', 508, 42.546, -6.598),
            ('La Bañeza', 771, 42.300, -5.898),
            ('Sahagún', 816, 42.371, -5.030),
            ('Astorga', 869, 42.457, -6.056),
        ]),
        ('Palencia', [(922, 'D1'), (None, 'E1')], [
            ('Palencia', 749, 42.010, -4.533),
            ('Venta de Baños', 730, 41.922, -4.493),
            ('Aguilar de Campoo', 895, 42.794, -4.260),
            ('Cervera de Pisuerga', 1004, 42.867, -4.500),
            ('Guardo', 1110, 42.789, -4.846),
        ]),
        ('Salamanca', [(970, 'D2'), (None, 'E1')], [
            ('Salamanca', 802, 40.965, -5.664),
            ('Ciudad Rodrigo', 650, 40.600, -6.533),
            ('Peñaranda de Bracamonte', 722, 40.902, -5.202),
            ('Béjar', 950, 40.386, -5.763),
            ('Guijuelo', 1010, 40.557, -5.671),
        ]),
        ('Segovia', [(1213, 'D2'), (None, 'E1')], [
            ('Segovia', 1002, 40.948, -4.118),
            ('Cuéllar', 857, 41.402, -4.314),
            ('Cantalejo', 936, 41.257, -3.928),
            ('Sepúlveda', 1013, 41.297, -3.745),
        ]),
        ('Soria', [(None, 'E1')], [
            ('Soria', 1063, 41.764, -2.464),
            ('El Burgo de Osma', 895, 41.587, -3.066),
            ('Ágreda', 930, 41.856, -1.922),
            ('Almazán', 942, 41.487, -2.531),
        ]),
        ('Valladolid', [(904, 'D2'), (None, 'E1')], [
            ('Valladolid', 698, 41.652, -4.724),
            ('Tordesillas', 702, 41.502, -5.000),
            ('Medina del Campo', 721, 41.312, -4.914),
            ('Medina de Rioseco', 735, 41.883, -5.044),
            ('Peñafiel', 755, 41.596, -4.118),
        ]),
        ('Zamora', [(817, 'D2'), (None, 'E1')], [
            ('Zamora', 652, 41.503, -5.745),
            ('Benavente', 724, 42.003, -5.678),
            ('Toro', 745, 41.521, -5.395),
            ('Puebla de Sanabria', 960, 42.054, -6.635),
        ]),
    ]),
    ('Castilla-La Mancha', [
        ('Albacete', [(450, 'C3'), (950, 'D3'), (None, 'E1')], [
            ('Albacete', 686, 38.994, -1.858),
            ('Hellín', 566, 38.510, -1.701),
            ('Almansa', 712, 38.869, -1.097),
            ('Villarrobledo', 725, 39.268, -2.601),
            ('Alcaraz', 970, 38.667, -2.489),
        ]),
        ('Ciudad Real', [(830, 'D3'), (1030, 'D2'), (None, 'E1')], [
            ('Ciudad Real', 628, 38.985, -3.927),
            ('Alcázar de San Juan', 647, 39.390, -3.208),
            ('Tomelloso', 662, 39.157, -3.023),
            ('Valdepeñas', 705, 38.762, -3.385),
            ('Puertollano', 708, 38.687, -4.107),
        ]),
        ('Cuenca', [(800, 'D3'), (1050, 'D2'), (None, 'E1')], [
            ('Cuenca', 946, 40.070, -2.137),
            ('Las Pedroñeras', 700, 39.449, -2.673),
            ('San Clemente', 715, 39.404, -2.427),
            ('Tarancón', 806, 40.008, -3.007),
            ('Motilla del Palancar', 908, 39.564, -1.910),
            ('Beteta', 1240, 40.571, -2.076),
        ]),
        ('Guadalajara', [(908, 'D3'), (1108, 'D1'), (None, 'E1')], [
            ('Guadalajara', 685, 40.633, -3.167),
            ('Azuqueca de Henares', 640, 40.565, -3.267),
            ('Pastrana', 779, 40.418, -2.922),
            ('Sigüenza', 1004, 41.068, -2.643),
            ('Molina de Aragón', 1050, 40.844, -1.885),
        ]),
        ('Toledo', [(645, 'C4'), (845, 'D2'), (1045, 'D1'), (None, 'E1')], [
            ('Toledo', 529, 39.857, -4.024),
            ('Talavera de la Reina', 371, 39.963, -4.830),
            ('Illescas', 588, 40.122, -3.848),
            ('Quintanar de la Orden', 691, 39.594, -3.043),
            ('Ocaña', 730, 39.957, -3.498),
        ]),
    ]),
    ('Cataluña', [
        ('Barcelona', [(250, 'C2'), (450, 'D2'), (750, 'D1'), (None, 'E1')], [
            ('Barcelona', 12, 41.383, 2.177),
            ('Sabadell', 190, 41.548, 2.108),
            ('Manresa', 238, 41.728, 1.824),
            ('Terrassa', 277, 41.561, 2.008),
            ('Vic', 484, 41.930, 2.255),
            ('Berga', 715, 42.104, 1.845),
        ]),
        ('Girona', [(343, 'D2'), (743, 'D1'), (None, 'E1')], [
            ('Girona', 70, 41.979, 2.821),
            ('Figueres', 39, 42.266, 2.961),
            ('Olot', 443, 42.181, 2.490),
            ('Ripoll', 682, 42.201, 2.190),
            ('Puigcerdà', 1202, 42.432, 1.928),
        ]),
        ('Lleida', [(331, 'D3'), (531, 'D2'), (None, 'E1')], [
            ('Lleida', 155, 41.617, 0.620),
            ('Balaguer', 233, 41.790, 0.810),
            ('Tàrrega', 372, 41.647, 1.140),
            ('La Seu d\'Urgell', 691, 42.358, 1.461),
            ('Vielha e Mijaran', 974, 42.702, 0.796),
        ]),
        ('Tarragona', [(201, 'B3'), (401, 'C2'), (601, 'C1'), (801, 'D1'), (None, 'E1')], [
            ('Tarragona', 68, 41.119, 1.245),
            ('Tortosa', 12, 40.812, 0.521),
            ('Reus', 134, 41.156, 1.107),
            ('Valls', 215, 41.286, 1.250),
            ('Falset', 360, 41.145, 0.819),
        ]),
    ]),
    ('Comunitat Valenciana', [
        ('Alicante/Alacant', [(250, 'B4'), (700, 'C3'), (None, 'D3')], [
            ('Alicante/Alacant', 3, 38.345, -0.481),
            ('Benidorm', 15, 38.541, -0.131),
            ('Orihuela', 23, 38.085, -0.944),
            ('Elche/Elx', 86, 38.267, -0.698),
            ('Villena', 503, 38.633, -0.866),
            ('Alcoy/Alcoi', 562, 38.699, -0.474),
        ]),
        ('Castellón/Castelló', [(50, 'B3'), (500, 'C3'), (600, 'D3'), (1000, 'D2'), (None, 'E1')], [
            ('Castellón de la Plana/Castelló de la Plana', 30, 39.986, -0.051),
            ('Vinaròs', 10, 40.470, 0.475),
            ('Vila-real', 45, 39.938, -0.101),
            ('Segorbe', 360, 39.852, -0.490),
            ('Morella', 984, 40.619, -0.101),
            ('Vilafranca', 1125, 40.421, -0.253),
        ]),
        ('Valencia/València', [(208, 'B3'), (408, 'C2'), (608, 'C1'), (1008, 'D1'), (None, 'E1')], [
            ('València', 15, 39.470, -0.376),
            ('Gandia', 22, 38.967, -0.181),
            ('Sagunto/Sagunt', 49, 39.680, -0.278),
            ('Xàtiva', 115, 38.990, -0.518),
            ('Ontinyent', 360, 38.822, -0.607),
            ('Requena', 692, 39.488, -1.101),
        ]),
    ]),
    ('Extremadura', [
        ('Badajoz', [(368, 'C4'), (568, 'C3'), (968, 'D1'), (None, 'E1')], [
            ('Badajoz', 186, 38.879, -6.970),
            ('Mérida', 217, 38.916, -6.344),
            ('Don Benito', 279, 38.956, -5.862),
            ('Almendralejo', 336, 38.684, -6.407),
            ('Zafra', 509, 38.425, -6.418),
            ('Fregenal de la Sierra', 580, 38.169, -6.654),
        ]),
        ('Cáceres', [(600, 'C4'), (1050, 'D3'), (None, 'E1')], [
            ('Cáceres', 439, 39.475, -6.372),
            ('Coria', 263, 39.985, -6.536),
            ('Navalmoral de la Mata', 290, 39.893, -5.540),
            ('Plasencia', 355, 40.030, -6.090),
            ('Trujillo', 564, 39.458, -5.881),
            ('Hervás', 685, 40.272, -5.861),
        ]),
    ]),
    ('Galicia', [
        ('A Coruña', [(400, 'C1'), (800, 'D1'), (None, 'E1')], [
            ('A Coruña', 26, 43.362, -8.411),
            ('Ferrol', 8, 43.484, -8.233),
            ('Carballo', 105, 43.213, -8.691),
            ('Santiago de Compostela', 260, 42.878, -8.545),
            ('Melide', 454, 42.914, -8.015),
        ]),
        ('Lugo', [(612, 'D1'), (None, 'E1')], [
            ('Lugo', 465, 43.012, -7.556),
            ('Viveiro', 5, 43.662, -7.595),
            ('Monforte de Lemos', 300, 42.522, -7.514),
            ('Vilalba', 490, 43.298, -7.681),
            ('Pedrafita do Cebreiro', 1100, 42.726, -7.024),
        ]),
        ('Ourense', [(527, 'C2'), (727, 'D1'), (None, 'E1')], [
            ('Ourense', 132, 42.336, -7.864),
            ('O Barco de Valdeorras', 320, 42.416, -6.982),
            ('Verín', 370, 41.941, -7.436),
            ('O Carballiño', 400, 42.431, -8.078),
            ('Xinzo de Limia', 620, 42.063, -7.725),
            ('A Gudiña', 980, 42.061, -7.141),
        ]),
        ('Pontevedra', [(477, 'C1'), (877, 'D1'), (None, 'E1')], [
            ('Pontevedra', 20, 42.431, -8.644),
            ('Vilagarcía de Arousa', 10, 42.595, -8.766),
            ('Vigo', 31, 42.240, -8.721),
            ('A Estrada', 270, 42.689, -8.489),
            ('Lalín', 550, 42.661, -8.113),
        ]),
    ]),
    ('Comunidad de Madrid', [
        ('Madrid', [(789, 'D3'), (989, 'D1'), (None, 'E1')], [
            ('Madrid', 657, 40.417, -3.704),
            ('Aranjuez', 489, 40.032, -3.604),
            ('Alcalá de Henares', 588, 40.482, -3.364),
            ('Collado Villalba', 917, 40.635, -4.005),
            ('San Lorenzo de El Escorial', 1028, 40.591, -4.147),
            ('Navacerrada', 1203, 40.728, -4.013),
        ]),
    ]),
    ('Región de Murcia', [
        ('Murcia', [(225, 'B3'), (425, 'C2'), (625, 'C1'), (1025, 'D1'), (None, 'E1')], [
            ('Murcia', 43, 37.984, -1.129),
            ('Cartagena', 10, 37.605, -0.986),
            ('Lorca', 353, 37.677, -1.701),
            ('Jumilla', 496, 38.475, -1.325),
            ('Yecla', 603, 38.614, -1.115),
            ('Moratalla', 690, 38.189, -1.893),
        ]),
    ]),
    ('Comunidad Foral de Navarra', [
        ('Navarra', [(656, 'D1'), (None, 'E1')], [
            ('Pamplona/Iruña', 449, 42.812, -1.646),
            ('Tudela', 264, 42.062, -1.605),
            ('Estella-Lizarra', 426, 42.671, -2.032),
            ('Tafalla', 426, 42.528, -1.674),
            ('Orreaga/Roncesvalles', 952, 43.009, -1.320),
        ]),
    ]),
    ('País Vasco', [
        ('Araba/Álava', [(712, 'D1'), (None, 'E1')], [
            ('Vitoria-Gasteiz', 525, 42.847, -2.673),
            ('Laudio/Llodio', 130, 43.144, -2.962),
            ('Amurrio', 219, 43.053, -3.000),
            ('Agurain/Salvatierra', 608, 42.852, -2.390),
            ('Laguardia', 635, 42.553, -2.584),
        ]),
        ('Bizkaia', [(250, 'C1'), (None, 'D1')], [
            ('Bilbao', 19, 43.263, -2.935),
            ('Bermeo', 10, 43.420, -2.721),
            ('Barakaldo', 39, 43.297, -2.989),
            ('Getxo', 51, 43.356, -3.011),
            ('Durango', 119, 43.170, -2.631),
            ('Otxandio', 560, 43.041, -2.655),
        ]),
        ('Gipuzkoa', [(405, 'D1'), (None, 'E1')], [
            ('Donostia/San Sebastián', 6, 43.318, -1.981),
            ('Irun', 15, 43.339, -1.789),
            ('Tolosa', 77, 43.135, -2.078),
            ('Eibar', 120, 43.184, -2.473),
            ('Arrasate/Mondragón', 211, 43.065, -2.490),
        ]),
    ]),
    ('La Rioja', [
        ('La Rioja', [(579, 'D2'), (779, 'D1'), (None, 'E1')], [
            ('Logroño', 384, 42.466, -2.445),
            ('Calahorra', 350, 42.305, -1.965),
            ('Haro', 479, 42.578, -2.847),
            ('Arnedo', 550, 42.228, -2.101),
            ('Santo Domingo de la Calzada', 639, 42.440, -2.953),
            ('Ezcaray', 813, 42.326, -3.013),
        ]),
    ]),
    ('Ceuta', [
        ('Ceuta', [(None, 'B3')], [
            ('Ceuta', 10, 35.889, -5.320),
        ]),
    ]),
    ('Melilla', [
        ('Melilla', [(None, 'A3')], [
            ('Melilla', 30, 35.292, -2.938),
        ]),
    ]),
]


def zona(bandas, altitud):
    """The zone of the first band whose highest altitude is not below the town's."""
    for limite, z in bandas:
        if limite is None or altitud <= limite:
            return z
    raise ValueError('bands without a last, open band')


def huso_horario(comunidad):
    """Standard time of the community's towns, in hours east of UTC."""
    return 0 if comunidad == 'Canarias' else 1


def valor(etiqueta, texto, sangria):
    texto = str(texto).replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
    return '%s<%s>"%s"</%s>\n' % (sangria, etiqueta, texto, etiqueta)


def documento():
    partes = ['<?xml version="1.0" encoding="UTF-8"?>\n',
              '<!-- Written by data/genera_localidades.py: edit that file, not this one. -->\n',
              '<comunidades_autonomas>\n']
    for comunidad, provincias in COMUNIDADES:
        partes.append('\t<comunidad_autonoma>\n')
        partes.append(valor('nombre', comunidad, '\t\t'))
        partes.append('\t\t<provincias>\n')
        for provincia, bandas, localidades in provincias:
            limites = [l for l, _ in bandas[:-1]]
            if bandas[-1][0] is not None or limites != sorted(limites):
                raise ValueError('bands of %s out of order' % provincia)
            partes.append('\t\t\t<provincia>\n')
            partes.append(valor('nombre', provincia, '\t\t\t\t'))
            partes.append('\t\t\t\t<localidades>\n')
            for nombre, altitud, latitud, longitud in localidades:
                s = '\t\t\t\t\t\t'
                partes.append('\t\t\t\t\t<localidad>\n')
                partes.append(valor('nombre', nombre, s))
                partes.append(valor('zonaClimatica', zona(bandas, altitud), s))
                partes.append(valor('altitud', altitud, s))
                partes.append(valor('latitud', '%.3f' % latitud, s))
                partes.append(valor('longitud', '%.3f' % longitud, s))
                partes.append(valor('husoHorario', huso_horario(comunidad), s))
                partes.append('\t\t\t\t\t</localidad>\n')
            partes.append('\t\t\t\t</localidades>\n')
            partes.append('\t\t\t</provincia>\n')
        partes.append('\t\t</provincias>\n')
        partes.append('\t</comunidad_autonoma>\n')
    partes.append('</comunidades_autonomas>\n')
    return ''.join(partes)


def main():
    destino = sys.argv[1] if len(sys.argv) > 1 else DESTINO
    os.makedirs(os.path.dirname(os.path.abspath(destino)), exist_ok=True)
    temporal = destino + '.tmp'
    with open(temporal, 'w', encoding='utf-8', newline='\n') as f:
        f.write(documento())
    os.replace(temporal, destino)


if __name__ == '__main__':
    main()
