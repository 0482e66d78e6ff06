"""The fixed layout of the lookup tree: the two tops and the named branches.

Everything below this layout (thresholds, leaves, chains, rings) is generated
from the boundary data. A box is (south, west, north, east) in degrees; the
lower bounds belong to the box, the upper ones do not; INF marks an open side.
A branch's `budget` is the number of rings it aims for; `order` lists the
branches in the order of their slot runs in the ring table.
"""
INF = float('inf')
ROOT_LONGITUDE = 5.866315


def lat(threshold, low, high):
    return ('lat', threshold, low, high)


def lng(threshold, low, high):
    return ('lng', threshold, low, high)


AUTO = ('auto',)


def zone(index):
    """A zone leaf that the layout fixes."""
    return ('zone', index)


def go(name):
    return ('branch', name)


# The eastern top: 29 threshold nodes cutting its half into 30 regions.
EAST_TOP = lng(92.172918,
               lat(37.761205,
                   lat(13.75505, go('AfricaIndianOcean'),
                       lng(49.945241, go('NorthAfricaLevant'), go('GulfSouthAsia'))),
                   lng(40.227809,
                       lat(48.585257,
                           lng(18.784475, lng(12.516959, go('Alps'), go('AdriaticDanube')), go('BalkansBlackSea')),
                           lat(53.748815,
                               lng(8.232578, AUTO, go('EastCentralEurope')),
                               lat(71.384879, lng(15.553064, AUTO, go('NordicBaltic')),
                                   lng(34.688911, zone(208), zone(344))))),
                       go('CentralAsiaWesternSiberia'))),
               lat(9.17369,
                   lat(-7.725619, go('AustraliaSouthWestPacific'), go('MaritimeSouthEastAsia')),
                   lat(25.8326,
                       lng(116.026722, go('IndochinaSouthChina'), AUTO),
                       lat(43.008964, go('ChinaKoreaJapan'),
                           lng(151.208001,
                               lng(122.14582,
                                   lat(74.893845, lng(96.214331, AUTO, go('BaikalMongolia')), AUTO),
                                   lat(56.612729, lng(134.920913, go('AmurManchuria'), AUTO),
                                       lat(73.113261, lat(72.761219, go('Yakutia'), AUTO), AUTO))),
                               lat(53.21098, AUTO,
                                   lat(71.770077,
                                       lat(55.565445, AUTO, lng(174.518872, go('NorthEastSiberia'), AUTO)),
                                       AUTO)))))))

# The western top.
WEST_TOP = lat(0.647396,
               lng(-84.635653, AUTO, go('SouthernSouthAmerica')),
               lng(-80.700194, go('NorthAmericaPacific'),
                   lng(-29.144737,
                       lat(16.714, go('NorthernSouthAmerica'), go('CaribbeanAtlantic')),
                       lat(36.7125,
                           lat(27.314942, go('WestAfrica'), AUTO),
                           lat(55.636, go('WesternEurope'), AUTO)))))

# name: (parent, box, budget). The tops' boxes are their half of the world.
BRANCHES = {
    'West': (None, (-INF, -INF, INF, ROOT_LONGITUDE), 24),
    'East': (None, (-INF, ROOT_LONGITUDE, INF, INF), 72),
    # Western half.
    'Patagonia': ('SouthernSouthAmerica', (-50.797301, -84.635653, -37.633, -56.948914), 55),
    'Cuyo': ('SouthernSouthAmerica', (-37.633, -78.5298, -27.49828, -66.477856), 64),
    'RiverPlate': ('SouthernSouthAmerica', (-37.633, -58.087758, -27.49828, ROOT_LONGITUDE), 42),
    'Chaco': ('AmazonAndes', (-25.168567, -64.15067, -14.183803, -50.923), 73),
    'Acre': ('UpperAmazon', (-10.496664, -75.192504, -0.039282, -67.558582), 71),
    'Rondonia': ('AmazonAndes', (-14.183803, -67.558582, -7.348679, -59.773677), 56),
    'UpperAmazon': ('AmazonAndes', (-14.183803, -84.635653, 0.647396, -67.558582), 47),
    'BrazilNortheast': ('SouthernSouthAmerica', (-14.231821, -45.699265, 0.647396, -34.574798), 60),
    'BrazilCentralStrip': ('SouthernSouthAmerica', (-25.168567, -50.923, 0.647396, -45.699265), 87),
    'AmazonAndes': ('SouthernSouthAmerica', (-25.168567, -84.635653, 0.647396, -50.923), 77),
    'Band27South': ('SouthernSouthAmerica', (-27.49828, -84.635653, -25.168567, ROOT_LONGITUDE), 47),
    'SouthernSouthAmerica': ('West', (-INF, -84.635653, 0.647396, ROOT_LONGITUDE), 65),
    'CentralAmerica': ('NorthAmericaPacific', (12.830424, -108.424271, 19.596903, -80.700194), 53),
    'NorthernMexico': ('MexicoGulf', (22.002761, -108.424271, 29.88003, -96.139895), 91),
    'MexicoGulf': ('NorthAmericaPacific', (19.596903, -108.424271, 36.430649, -80.700194), 48),
    'BritishColumbiaAlberta': ('WesternNorthAmerica', (49.8145, -129.974167, 63.20198, -110.006368), 54),
    'WesternNorthAmerica': ('NorthAmericaPacific', (36.430649, -145.851534, INF, -110.006368), 96),
    'MidwestGreatLakes': ('NorthAmericaPacific', (36.430649, -100.260872, 47.575298, -80.700194), 68),
    'CentralCanada': ('NorthAmericaPacific', (47.575298, -110.006368, 60.000025, -80.700194), 67),
    'Guianas': ('NorthernSouthAmerica', (0.647396, -58.886, 8.603884, -48.597733), 57),
    'GuianaHighlands': ('NorthernSouthAmerica', (0.647396, -65.886159, 8.603884, -58.886), 72),
    'HudsonBayEast': ('CaribbeanAtlantic', (58.010113, -80.700194, INF, -77.188498), 75),
    'NewEnglandMaritimes': ('NorthAtlantic', (32.591369, -77.188498, 53.701271, -63.328871), 50),
    'UngavaBaffin': ('NorthAtlantic', (57.997971, -77.188498, 73.741689, -60.758837), 56),
    'NorthAtlantic': ('CaribbeanAtlantic', (31.817577, -77.188498, INF, -29.144737), 53),
    'NorthernSouthAmerica': ('West', (0.647396, -80.700194, 16.714, -29.144737), 50),
    'CaribbeanAtlantic': ('West', (16.714, -80.700194, INF, -29.144737), 68),
    'GuineaLiberia': ('WestAfrica', (0.647396, -29.144737, 12.686238, -7.367323), 71),
    'GhanaBurkina': ('WestAfrica', (0.647396, -7.357427, 15.084004, 2.408972), 72),
    'WestAfrica': ('West', (0.647396, -29.144737, 27.314942, ROOT_LONGITUDE), 50),
    'WesternEurope': ('West', (36.7125, -29.144737, 55.636, ROOT_LONGITUDE), 56),
    'NorthAmericaPacific': ('West', (0.647396, -INF, INF, -80.700194), 80),
    # Eastern half.
    'Kalahari': ('SouthernAfrica', (-28.570565, 17.425816, -15.681262, 29.449334), 67),
    'MalawiMozambique': ('AfricaIndianOcean', (-22.12503, 29.814759, -9.368301, 41.054591), 61),
    'SouthernAfrica': ('AfricaIndianOcean', (-46.410379, ROOT_LONGITUDE, -6.590086, 29.45571), 71),
    'CongoGabon': ('CentralAfrica', (-4.345801, 11.411362, 3.989, 18.658901), 46),
    'ChadUbangi': ('CentralAfrica', (3.989, 15.689099, 13.75505, 27.46655), 55),
    'EastAfrica': ('AfricaIndianOcean', (-0.985481, 27.46655, 13.75505, 40.0806), 61),
    'CentralAfrica': ('AfricaIndianOcean', (-6.590086, ROOT_LONGITUDE, 13.75505, 27.46655), 101),
    'RedSeaArabia': ('NorthAfricaLevant', (13.75505, 26.610141, 33.373435, 49.945241), 66),
    'Bengal': ('GulfSouthAsia', (23.038033, 85.952684, 26.635886, 92.172918), 64),
    'Himalaya': ('GulfSouthAsia', (26.635886, 77.120391, 30.471487, 92.172918), 58),
    'KashmirPunjab': ('GulfSouthAsia', (26.635886, 70.303402, 37.761205, 77.120391), 86),
    'IranAfghanistan': ('GulfSouthAsia', (13.75505, 56.771543, 37.761205, 70.303402), 55),
    'NorthAfricaLevant': ('East', (13.75505, ROOT_LONGITUDE, 37.761205, 49.945241), 74),
    'GulfSouthAsia': ('East', (13.75505, 49.945241, 37.761205, 92.172918), 82),
    'AfricaIndianOcean': ('East', (-INF, ROOT_LONGITUDE, 13.75505, 92.172918), 76),
    'Alps': ('East', (37.761205, ROOT_LONGITUDE, 48.585257, 12.516959), 65),
    'AdriaticDanube': ('East', (37.761205, 12.516959, 48.585257, 18.784475), 63),
    'PannonianBasin': ('BalkansBlackSea', (44.992657, 18.784475, 48.585257, 30.163714), 58),
    'BalkansBlackSea': ('East', (37.761205, 18.784475, 48.585257, 40.227809), 79),
    'UkraineBelarus': ('EastCentralEurope', (48.585257, 24.145783, 53.748815, 40.227809), 48),
    'EastCentralEurope': ('East', (48.585257, 8.232578, 53.748815, 40.227809), 57),
    'NordicBaltic': ('East', (53.748815, 15.553064, 71.384879, 40.227809), 96),
    'Caucasus': ('CentralAsiaWesternSiberia', (37.761205, 40.227809, 43.586429, 49.307959), 67),
    'SouthernCentralAsia': ('CentralAsiaWesternSiberia', (37.761205, 51.176555, 43.586429, 70.171055), 64),
    'MiddleVolga': ('LowerVolga', (51.247608, 42.946318, 55.443085, 52.568276), 73),
    'LowerVolga': ('CentralAsiaWesternSiberia', (43.586429, 40.227809, 55.443085, 56.744106), 97),
    'VolgaUrals': ('CentralAsiaWesternSiberia', (55.443085, 40.227809, 58.545842, 70.171055), 72),
    'NorthernUrals': ('CentralAsiaWesternSiberia', (58.545842, 40.227809, INF, 70.171055), 42),
    'TianShanPamir': ('CentralAsiaWesternSiberia', (37.761205, 73.214773, 45.386033, 81.771755), 119),
    'AltaiDzungaria': ('CentralAsiaWesternSiberia', (44.247518, 82.201263, 50.73383, 92.172918), 98),
    'LowerOb': ('UpperOb', (57.237834, 71.677329, 73.721756, 88.463945), 61),
    'UpperOb': ('ObYenisei', (51.31595, 71.677329, 73.721756, 88.463945), 62),
    'ObYenisei': ('CentralAsiaWesternSiberia', (50.73383, 70.171055, 73.721756, 92.172918), 59),
    'CentralAsiaWesternSiberia': ('East', (37.761205, 40.227809, INF, 92.172918), 92),
    'SouthEastAustralia': ('AustraliaSouthWestPacific', (-39.198476, 137.999053, -25.996391, 150.201775), 45),
    'Borneo': ('MaritimeSouthEastAsia', (-5.413892, 108.051292, 5.763952, 116.48418), 56),
    'AustraliaSouthWestPacific': ('East', (-INF, 92.172918, -7.725619, INF), 34),
    'MaritimeSouthEastAsia': ('East', (-7.725619, 92.172918, 9.17369, INF), 32),
    'MiddleMekong': ('IndochinaSouthChina', (13.350356, 101.357205, 17.527021, 109.670985), 56),
    'NorthernLaosTonkin': ('IndochinaSouthChina', (17.527021, 101.357205, 23.392692, 109.670985), 56),
    'MyanmarWesternThailand': ('IndochinaSouthChina', (9.17369, 95.049532, 23.392692, 101.17008), 57),
    'IndochinaSouthChina': ('East', (9.17369, 92.172918, 25.8326, 116.026722), 56),
    'Transbaikalia': ('BaikalMongolia', (53.665347, 109.180075, 64.321731, 122.14582), 60),
    'IrkutskWesternMongolia': ('BaikalMongolia', (43.008964, 96.214331, 64.321731, 109.180075), 86),
    'BaikalMongolia': ('East', (43.008964, 96.214331, 74.893845, 122.14582), 63),
    'AmurManchuria': ('East', (43.008964, 122.14582, 56.612729, 134.920913), 67),
    'EasternYakutia': ('Yakutia', (56.612729, 136.67691, 64.686974, 151.208001), 51),
    'Yakutia': ('East', (56.612729, 122.14582, 72.761219, 151.208001), 82),
    'NorthEastSiberia': ('East', (55.565445, 151.208001, 71.770077, 174.518872), 61),
    'ChinaKoreaJapan': ('East', (25.8326, 92.172918, 43.008964, INF), 73),
}

# Slot runs follow the order of BRANCHES, western half first, and the two
# tops' own rings come last.
ORDER = [name for name in BRANCHES if name not in ('West', 'East')] + ['West', 'East']

SKELETONS = {'West': WEST_TOP, 'East': EAST_TOP}

# Where the current data needs more rings than the budgets above allow: the
# ocean branches hold hundreds of small islands whose territorial waters
# count as land, and at the budgets above they miss about 250 of 100,000
# random land points. These are caps: the branches stop below them, where no
# leaf is wrong over more land than tree_builder.MIN_ERROR.
BUDGET_OVERRIDES = {'West': 120, 'AustraliaSouthWestPacific': 170, 'MaritimeSouthEastAsia': 160}
