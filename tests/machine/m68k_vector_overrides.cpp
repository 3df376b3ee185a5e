// Vectors of the peer suite in which the real processor does something this
// machine defines differently. This machine's rule holds; the tests compare
// everything else.
#include "machine/m68k_vector_overrides.h"

#include <map>

namespace {

// ABCD, SBCD and NBCD: the processor leaves V as a by-product of its decimal
// correction (its manual calls V undefined); this machine always clears V.
// Result, X, N, Z and C agree and are compared.
const char* const kBcdOverflowFlag[] = {
    "000_ABCD_-(A3),_-(A5)_cb0b", "020_ABCD_D7,_D6_cd07", "021_ABCD_-(A7),_-(A7)_cf0f",
    "070_ABCD_-(A6),_-(A3)_c70e", "071_ABCD_D6,_D0_c106", "080_ABCD_D7,_D4_c907",
    "090_ABCD_D2,_D7_cf02", "091_ABCD_-(A4),_-(A0)_c10c", "120_ABCD_-(A3),_-(A6)_cd0b",
    "171_ABCD_-(A1),_-(A1)_c309", "180_ABCD_D1,_D2_c501", "190_ABCD_D1,_D7_cf01",
    "200_ABCD_-(A4),_-(A0)_c10c", "201_ABCD_D6,_D5_cb06", "210_ABCD_D4,_D1_c304",
    "221_ABCD_-(A6),_-(A7)_cf0e", "240_ABCD_D4,_D3_c704", "241_ABCD_-(A7),_-(A6)_cd0f",
    "251_ABCD_D0,_D4_c900", "271_ABCD_D3,_D3_c703", "280_ABCD_-(A4),_-(A4)_c90c",
    "291_ABCD_D1,_D3_c701", "301_ABCD_D1,_D0_c101", "311_ABCD_-(A2),_-(A2)_c50a",
    "331_ABCD_D7,_D1_c307", "340_ABCD_-(A7),_-(A6)_cd0f", "360_ABCD_-(A1),_-(A2)_c509",
    "361_ABCD_D5,_D6_cd05", "381_ABCD_D0,_D3_c700", "391_ABCD_D4,_D0_c104",
    "431_ABCD_D4,_D2_c504", "511_ABCD_D4,_D5_cb04", "521_ABCD_D1,_D7_cf01",
    "571_ABCD_-(A7),_-(A0)_c10f", "590_ABCD_D2,_D4_c902", "600_ABCD_D3,_D4_c903",
    "611_ABCD_D5,_D2_c505", "631_ABCD_-(A6),_-(A4)_c90e", "641_ABCD_-(A7),_-(A0)_c10f",
    "661_ABCD_-(A2),_-(A5)_cb0a", "700_ABCD_-(A3),_-(A3)_c70b", "701_ABCD_D4,_D0_c104",
    "711_ABCD_D4,_D0_c104", "731_ABCD_D1,_D7_cf01", "740_ABCD_-(A5),_-(A2)_c50d",
    "741_ABCD_D5,_D7_cf05", "750_ABCD_-(A5),_-(A6)_cd0d", "760_ABCD_D3,_D3_c703",
    "771_ABCD_D5,_D7_cf05", "781_ABCD_D1,_D0_c101", "790_ABCD_D3,_D6_cd03",
    "801_ABCD_-(A4),_-(A2)_c50c", "840_ABCD_D3,_D7_cf03", "861_ABCD_D6,_D2_c506",
    "881_ABCD_D0,_D0_c100", "891_ABCD_-(A6),_-(A5)_cb0e", "900_ABCD_-(A5),_-(A7)_cf0d",
    "930_ABCD_D4,_D0_c104", "931_ABCD_D1,_D6_cd01", "941_ABCD_D6,_D6_cd06",
    "951_ABCD_-(A6),_-(A1)_c30e", "961_ABCD_-(A6),_-(A1)_c30e", "971_ABCD_-(A0),_-(A7)_cf08",
    "981_ABCD_-(A3),_-(A5)_cb0b", "1000_ABCD_D7,_D5_cb07", "1010_ABCD_D7,_D2_c507",
    "1021_ABCD_-(A5),_-(A1)_c30d", "1050_ABCD_D1,_D3_c701", "1080_ABCD_D7,_D1_c307",
    "1081_ABCD_-(A5),_-(A5)_cb0d", "1110_ABCD_D6,_D2_c506", "1111_ABCD_-(A2),_-(A7)_cf0a",
    "1170_ABCD_-(A1),_-(A2)_c509", "1200_ABCD_-(A6),_-(A7)_cf0e", "1201_ABCD_-(A2),_-(A7)_cf0a",
    "1230_ABCD_-(A7),_-(A5)_cb0f", "1231_ABCD_-(A2),_-(A0)_c10a", "1251_ABCD_-(A5),_-(A3)_c70d",
    "1270_ABCD_D5,_D7_cf05", "1271_ABCD_D5,_D4_c905", "1280_ABCD_D5,_D3_c705",
    "1281_ABCD_D6,_D3_c706", "1340_ABCD_-(A7),_-(A5)_cb0f", "1350_ABCD_-(A2),_-(A4)_c90a",
    "1361_ABCD_-(A3),_-(A6)_cd0b", "1371_ABCD_-(A2),_-(A1)_c30a", "1380_ABCD_-(A2),_-(A6)_cd0a",
    "1381_ABCD_-(A1),_-(A0)_c109", "1401_ABCD_D0,_D7_cf00", "1420_ABCD_-(A1),_-(A4)_c909",
    "1430_ABCD_D0,_D0_c100", "1460_ABCD_-(A7),_-(A3)_c70f", "1480_ABCD_-(A2),_-(A7)_cf0a",
    "1481_ABCD_-(A5),_-(A1)_c30d", "1491_ABCD_D4,_D6_cd04", "1511_ABCD_-(A4),_-(A1)_c30c",
    "1520_ABCD_-(A2),_-(A4)_c90a", "1531_ABCD_-(A2),_-(A3)_c70a", "1540_ABCD_-(A4),_-(A1)_c30c",
    "1550_ABCD_-(A7),_-(A3)_c70f", "1551_ABCD_D0,_D0_c100", "1560_ABCD_D6,_D1_c306",
    "1580_ABCD_D5,_D5_cb05", "1600_ABCD_-(A0),_-(A1)_c308", "1601_ABCD_D2,_D2_c502",
    "1641_ABCD_-(A0),_-(A4)_c908", "1660_ABCD_-(A5),_-(A0)_c10d", "1680_ABCD_D3,_D0_c103",
    "1691_ABCD_D3,_D3_c703", "1731_ABCD_D6,_D3_c706", "1751_ABCD_D2,_D6_cd02",
    "1790_ABCD_D3,_D4_c903", "1791_ABCD_-(A4),_-(A4)_c90c", "1801_ABCD_-(A1),_-(A2)_c509",
    "1820_ABCD_-(A7),_-(A1)_c30f", "1831_ABCD_D7,_D3_c707", "1880_ABCD_-(A0),_-(A4)_c908",
    "1891_ABCD_-(A3),_-(A2)_c50b", "1900_ABCD_-(A5),_-(A4)_c90d", "1920_ABCD_-(A7),_-(A2)_c50f",
    "1931_ABCD_-(A3),_-(A1)_c30b", "1941_ABCD_D7,_D2_c507", "1951_ABCD_-(A0),_-(A3)_c708",
    "1971_ABCD_-(A5),_-(A6)_cd0d", "1990_ABCD_D1,_D0_c101", "2011_ABCD_-(A1),_-(A7)_cf09",
    "2021_ABCD_D3,_D5_cb03", "2030_ABCD_-(A7),_-(A0)_c10f", "2050_ABCD_D0,_D3_c700",
    "2070_ABCD_D2,_D5_cb02", "2081_ABCD_D3,_D0_c103", "2091_ABCD_-(A6),_-(A7)_cf0e",
    "2101_ABCD_D2,_D5_cb02", "2130_ABCD_D4,_D3_c704", "2140_ABCD_-(A3),_-(A0)_c10b",
    "2150_ABCD_D6,_D0_c106", "2151_ABCD_D6,_D6_cd06", "2171_ABCD_D7,_D2_c507",
    "2191_ABCD_D6,_D6_cd06", "2200_ABCD_-(A1),_-(A1)_c309", "2231_ABCD_-(A7),_-(A6)_cd0f",
    "2290_ABCD_-(A0),_-(A2)_c508", "2310_ABCD_-(A4),_-(A0)_c10c", "2311_ABCD_D5,_D7_cf05",
    "2360_ABCD_D3,_D5_cb03", "2371_ABCD_-(A4),_-(A3)_c70c", "2400_ABCD_D7,_D1_c307",
    "2420_ABCD_-(A1),_-(A5)_cb09", "2430_ABCD_-(A1),_-(A4)_c909", "2431_ABCD_D2,_D4_c902",
    "2460_ABCD_D4,_D2_c504", "2480_ABCD_D6,_D3_c706", "2491_ABCD_D1,_D0_c101",
    "010_NBCD_(A7)+_481f", "020_NBCD_D4_4804", "021_NBCD_D3_4803",
    "070_NBCD_(A6)_4816", "100_NBCD_(d16,_A5)_482d", "101_NBCD_(d16,_A6)_482e",
    "110_NBCD_(A5)+_481d", "121_NBCD_(A6)+_481e", "131_NBCD_(d16,_A6)_482e",
    "140_NBCD_-(A5)_4825", "141_NBCD_-(A1)_4821", "150_NBCD_(A5)+_481d",
    "160_NBCD_D2_4802", "161_NBCD_(A3)_4813", "170_NBCD_(xxx).l_4839",
    "171_NBCD_(d16,_A5)_482d", "181_NBCD_-(A6)_4826", "190_NBCD_D2_4802",
    "191_NBCD_-(A2)_4822", "200_NBCD_(xxx).w_4838", "201_NBCD_(A0)+_4818",
    "211_NBCD_-(A3)_4823", "240_NBCD_(A4)+_481c", "241_NBCD_(d16,_A5)_482d",
    "251_NBCD_(A4)+_481c", "260_NBCD_(A3)_4813", "261_NBCD_D1_4801",
    "270_NBCD_(d16,_A0)_4828", "280_NBCD_(d8,_A5,_Xn)_4835", "281_NBCD_(d8,_A1,_Xn)_4831",
    "291_NBCD_(A5)_4815", "311_NBCD_(A6)_4816", "320_NBCD_-(A5)_4825",
    "330_NBCD_(A1)+_4819", "331_NBCD_(A2)_4812", "350_NBCD_(A2)_4812",
    "351_NBCD_(A1)+_4819", "371_NBCD_(A3)_4813", "380_NBCD_(A6)+_481e",
    "381_NBCD_(d8,_A1,_Xn)_4831", "400_NBCD_(d16,_A5)_482d", "401_NBCD_(A1)_4811",
    "410_NBCD_(d16,_A7)_482f", "411_NBCD_-(A2)_4822", "420_NBCD_(d16,_A6)_482e",
    "421_NBCD_-(A5)_4825", "441_NBCD_(d8,_A0,_Xn)_4830", "460_NBCD_-(A2)_4822",
    "491_NBCD_(A5)+_481d", "501_NBCD_D6_4806", "521_NBCD_(d8,_A1,_Xn)_4831",
    "540_NBCD_(d8,_A7,_Xn)_4837", "541_NBCD_(A6)+_481e", "550_NBCD_(d16,_A5)_482d",
    "560_NBCD_D1_4801", "580_NBCD_D7_4807", "590_NBCD_D3_4803",
    "591_NBCD_(d16,_A6)_482e", "600_NBCD_(d16,_A7)_482f", "610_NBCD_-(A6)_4826",
    "621_NBCD_(A7)+_481f", "660_NBCD_D0_4800", "671_NBCD_D4_4804",
    "681_NBCD_(d8,_A4,_Xn)_4834", "691_NBCD_(A2)_4812", "710_NBCD_(d16,_A5)_482d",
    "721_NBCD_D0_4800", "731_NBCD_(A2)+_481a", "751_NBCD_(d16,_A0)_4828",
    "770_NBCD_(d16,_A4)_482c", "771_NBCD_(d8,_A1,_Xn)_4831", "780_NBCD_(A0)_4810",
    "800_NBCD_(A0)_4810", "840_NBCD_(d8,_A7,_Xn)_4837", "900_NBCD_D7_4807",
    "901_NBCD_(d8,_A1,_Xn)_4831", "911_NBCD_D4_4804", "920_NBCD_(xxx).l_4839",
    "931_NBCD_(A3)+_481b", "940_NBCD_-(A6)_4826", "941_NBCD_(d16,_A6)_482e",
    "950_NBCD_(d16,_A7)_482f", "960_NBCD_(xxx).l_4839", "980_NBCD_(A5)_4815",
    "981_NBCD_-(A7)_4827", "990_NBCD_(A1)_4811", "1011_NBCD_(d16,_A7)_482f",
    "1020_NBCD_(d8,_A4,_Xn)_4834", "1031_NBCD_(d8,_A3,_Xn)_4833", "1040_NBCD_-(A2)_4822",
    "1060_NBCD_(A6)+_481e", "1070_NBCD_D5_4805", "1100_NBCD_-(A4)_4824",
    "1101_NBCD_(d16,_A0)_4828", "1130_NBCD_(A1)_4811", "1140_NBCD_(d8,_A7,_Xn)_4837",
    "1151_NBCD_D6_4806", "1160_NBCD_(d8,_A1,_Xn)_4831", "1171_NBCD_(A0)+_4818",
    "1180_NBCD_(d16,_A2)_482a", "1201_NBCD_(A7)_4817", "1210_NBCD_(xxx).l_4839",
    "1241_NBCD_(A1)+_4819", "1250_NBCD_(A2)+_481a", "1260_NBCD_(d8,_A3,_Xn)_4833",
    "1261_NBCD_(A6)_4816", "1290_NBCD_(A7)_4817", "1291_NBCD_D0_4800",
    "1301_NBCD_(d16,_A7)_482f", "1341_NBCD_(A2)_4812", "1351_NBCD_D4_4804",
    "1361_NBCD_(A7)_4817", "1370_NBCD_(A4)+_481c", "1381_NBCD_(A2)_4812",
    "1390_NBCD_(d8,_A2,_Xn)_4832", "1410_NBCD_(d16,_A3)_482b", "1411_NBCD_(d8,_A4,_Xn)_4834",
    "1420_NBCD_(A0)+_4818", "1421_NBCD_(A2)+_481a", "1430_NBCD_(A0)+_4818",
    "1450_NBCD_(A1)_4811", "1451_NBCD_(d8,_A3,_Xn)_4833", "1471_NBCD_-(A7)_4827",
    "1480_NBCD_D3_4803", "1481_NBCD_(A0)+_4818", "1500_NBCD_(d8,_A1,_Xn)_4831",
    "1510_NBCD_(A3)_4813", "1511_NBCD_D7_4807", "1521_NBCD_-(A6)_4826",
    "1531_NBCD_-(A4)_4824", "1540_NBCD_D5_4805", "1550_NBCD_(A0)_4810",
    "1551_NBCD_-(A0)_4820", "1561_NBCD_D3_4803", "1581_NBCD_(d16,_A2)_482a",
    "1590_NBCD_(d8,_A2,_Xn)_4832", "1610_NBCD_(A7)+_481f", "1611_NBCD_D1_4801",
    "1621_NBCD_(A7)_4817", "1640_NBCD_D1_4801", "1641_NBCD_D4_4804",
    "1650_NBCD_(A0)_4810", "1690_NBCD_-(A0)_4820", "1691_NBCD_D6_4806",
    "1700_NBCD_-(A5)_4825", "1701_NBCD_(d8,_A2,_Xn)_4832", "1730_NBCD_-(A0)_4820",
    "1751_NBCD_(A2)_4812", "1760_NBCD_(A4)_4814", "1810_NBCD_(d16,_A2)_482a",
    "1820_NBCD_(A3)_4813", "1840_NBCD_D1_4801", "1850_NBCD_(d8,_A1,_Xn)_4831",
    "1871_NBCD_(A4)_4814", "1890_NBCD_(A2)+_481a", "1921_NBCD_(A4)+_481c",
    "1940_NBCD_(A1)+_4819", "1951_NBCD_(d8,_A6,_Xn)_4836", "1960_NBCD_D3_4803",
    "2001_NBCD_(d8,_A3,_Xn)_4833", "2010_NBCD_(d8,_A3,_Xn)_4833", "2030_NBCD_(xxx).w_4838",
    "2061_NBCD_(A1)+_4819", "2070_NBCD_-(A1)_4821", "2071_NBCD_(A0)_4810",
    "2090_NBCD_-(A1)_4821", "2100_NBCD_D3_4803", "2110_NBCD_(d8,_A2,_Xn)_4832",
    "2130_NBCD_(d8,_A6,_Xn)_4836", "2161_NBCD_-(A1)_4821", "2180_NBCD_-(A5)_4825",
    "2211_NBCD_D6_4806", "2230_NBCD_(A2)_4812", "2231_NBCD_(d16,_A2)_482a",
    "2241_NBCD_(d8,_A1,_Xn)_4831", "2250_NBCD_-(A3)_4823", "2261_NBCD_(xxx).w_4838",
    "2270_NBCD_(A5)_4815", "2281_NBCD_(A6)+_481e", "2291_NBCD_(A7)+_481f",
    "2301_NBCD_(A3)_4813", "2330_NBCD_(d8,_A3,_Xn)_4833", "2331_NBCD_(A2)+_481a",
    "2361_NBCD_-(A3)_4823", "2370_NBCD_-(A6)_4826", "2381_NBCD_(A1)+_4819",
    "2390_NBCD_(xxx).l_4839", "2410_NBCD_D7_4807", "2411_NBCD_(A7)+_481f",
    "2420_NBCD_(A4)+_481c", "2421_NBCD_(A0)_4810", "2440_NBCD_(d16,_A7)_482f",
    "2450_NBCD_(A2)+_481a", "2460_NBCD_(d16,_A1)_4829", "2461_NBCD_(A2)_4812",
    "2471_NBCD_-(A5)_4825", "000_SBCD_D3,_D2_8503", "011_SBCD_D0,_D4_8900",
    "020_SBCD_-(A0),_-(A2)_8508", "050_SBCD_-(A0),_-(A2)_8508", "051_SBCD_D7,_D4_8907",
    "061_SBCD_D4,_D7_8f04", "110_SBCD_-(A5),_-(A6)_8d0d", "130_SBCD_D6,_D1_8306",
    "140_SBCD_-(A2),_-(A2)_850a", "151_SBCD_-(A2),_-(A6)_8d0a", "160_SBCD_-(A6),_-(A6)_8d0e",
    "181_SBCD_-(A4),_-(A6)_8d0c", "200_SBCD_-(A6),_-(A2)_850e", "210_SBCD_D3,_D7_8f03",
    "211_SBCD_-(A3),_-(A3)_870b", "230_SBCD_-(A2),_-(A6)_8d0a", "231_SBCD_D0,_D5_8b00",
    "240_SBCD_-(A2),_-(A0)_810a", "241_SBCD_D3,_D7_8f03", "270_SBCD_D1,_D0_8101",
    "291_SBCD_-(A6),_-(A2)_850e", "301_SBCD_-(A0),_-(A4)_8908", "311_SBCD_D6,_D2_8506",
    "381_SBCD_-(A3),_-(A0)_810b", "430_SBCD_-(A4),_-(A7)_8f0c", "440_SBCD_-(A7),_-(A2)_850f",
    "471_SBCD_D0,_D6_8d00", "500_SBCD_D2,_D5_8b02", "501_SBCD_-(A0),_-(A4)_8908",
    "510_SBCD_D5,_D3_8705", "521_SBCD_D7,_D5_8b07", "531_SBCD_D3,_D1_8303",
    "590_SBCD_D2,_D0_8102", "591_SBCD_-(A6),_-(A4)_890e", "610_SBCD_D3,_D4_8903",
    "641_SBCD_D3,_D4_8903", "651_SBCD_-(A1),_-(A5)_8b09", "660_SBCD_-(A4),_-(A6)_8d0c",
    "671_SBCD_D7,_D6_8d07", "720_SBCD_D1,_D2_8501", "741_SBCD_-(A6),_-(A4)_890e",
    "750_SBCD_-(A4),_-(A3)_870c", "760_SBCD_D7,_D6_8d07", "770_SBCD_D7,_D0_8107",
    "771_SBCD_-(A6),_-(A0)_810e", "780_SBCD_D2,_D0_8102", "841_SBCD_-(A2),_-(A1)_830a",
    "860_SBCD_-(A4),_-(A7)_8f0c", "861_SBCD_D3,_D7_8f03", "900_SBCD_-(A6),_-(A3)_870e",
    "901_SBCD_D6,_D3_8706", "921_SBCD_D1,_D2_8501", "930_SBCD_D3,_D5_8b03",
    "980_SBCD_D2,_D3_8702", "1001_SBCD_-(A3),_-(A4)_890b", "1011_SBCD_D0,_D5_8b00",
    "1020_SBCD_-(A2),_-(A4)_890a", "1031_SBCD_-(A6),_-(A3)_870e", "1041_SBCD_D6,_D3_8706",
    "1070_SBCD_-(A5),_-(A0)_810d", "1071_SBCD_D0,_D5_8b00", "1080_SBCD_D0,_D3_8700",
    "1091_SBCD_D2,_D4_8902", "1101_SBCD_-(A3),_-(A2)_850b", "1110_SBCD_D2,_D4_8902",
    "1121_SBCD_-(A2),_-(A1)_830a", "1170_SBCD_-(A6),_-(A7)_8f0e", "1211_SBCD_-(A3),_-(A0)_810b",
    "1221_SBCD_-(A4),_-(A7)_8f0c", "1240_SBCD_-(A4),_-(A7)_8f0c", "1281_SBCD_-(A1),_-(A0)_8109",
    "1300_SBCD_-(A5),_-(A7)_8f0d", "1371_SBCD_-(A7),_-(A7)_8f0f", "1381_SBCD_D0,_D2_8500",
    "1391_SBCD_D6,_D4_8906", "1440_SBCD_D3,_D0_8103", "1441_SBCD_D7,_D0_8107",
    "1471_SBCD_-(A7),_-(A7)_8f0f", "1500_SBCD_-(A0),_-(A5)_8b08", "1511_SBCD_-(A2),_-(A7)_8f0a",
    "1540_SBCD_-(A3),_-(A7)_8f0b", "1541_SBCD_-(A1),_-(A2)_8509", "1560_SBCD_-(A0),_-(A2)_8508",
    "1570_SBCD_D1,_D2_8501", "1611_SBCD_D5,_D4_8905", "1630_SBCD_-(A2),_-(A6)_8d0a",
    "1631_SBCD_D4,_D0_8104", "1641_SBCD_-(A5),_-(A6)_8d0d", "1650_SBCD_-(A1),_-(A0)_8109",
    "1671_SBCD_D4,_D6_8d04", "1700_SBCD_-(A1),_-(A0)_8109", "1721_SBCD_D3,_D5_8b03",
    "1740_SBCD_-(A6),_-(A3)_870e", "1761_SBCD_-(A6),_-(A0)_810e", "1770_SBCD_D1,_D2_8501",
    "1791_SBCD_D7,_D5_8b07", "1820_SBCD_D7,_D6_8d07", "1821_SBCD_D6,_D3_8706",
    "1851_SBCD_D5,_D1_8305", "1880_SBCD_D7,_D2_8507", "1910_SBCD_-(A2),_-(A3)_870a",
    "1930_SBCD_-(A3),_-(A7)_8f0b", "1931_SBCD_-(A4),_-(A6)_8d0c", "1981_SBCD_-(A0),_-(A7)_8f08",
    "2000_SBCD_D6,_D5_8b06", "2030_SBCD_-(A6),_-(A1)_830e", "2031_SBCD_-(A2),_-(A7)_8f0a",
    "2040_SBCD_-(A3),_-(A5)_8b0b", "2041_SBCD_D7,_D6_8d07", "2110_SBCD_-(A5),_-(A6)_8d0d",
    "2121_SBCD_-(A1),_-(A7)_8f09", "2151_SBCD_-(A4),_-(A7)_8f0c", "2170_SBCD_D2,_D5_8b02",
    "2171_SBCD_D4,_D2_8504", "2261_SBCD_D1,_D6_8d01", "2270_SBCD_-(A2),_-(A7)_8f0a",
    "2311_SBCD_D7,_D5_8b07", "2331_SBCD_-(A4),_-(A0)_810c", "2350_SBCD_D2,_D7_8f02",
    "2361_SBCD_-(A4),_-(A2)_850c", "2391_SBCD_-(A4),_-(A0)_810c", "2410_SBCD_-(A2),_-(A0)_810a",
    "2431_SBCD_D5,_D0_8105", "2441_SBCD_D0,_D7_8f00", "2481_SBCD_-(A6),_-(A0)_810e",
};

// ABCD with a digit above 9 in an operand: the processor decides the decimal
// carry from its corrected high digit, this machine carries when the
// corrected sum exceeds 0x99 (and then adds 0x60), so C, X and the result
// differ: not compared.
const char* const kBcdInvalidDigit[] = {
    "051_ABCD_-(A1),_-(A6)_cd09", "371_ABCD_-(A6),_-(A6)_cd0e", "1071_ABCD_D3,_D1_c303",
    "1621_ABCD_D5,_D3_c705", "1961_ABCD_-(A1),_-(A3)_c709", "1981_ABCD_-(A5),_-(A3)_c70d",
    "2110_ABCD_-(A2),_-(A3)_c70a", "2170_ABCD_D4,_D6_cd04", "2291_ABCD_D4,_D3_c704",
};

// CHK.W within bounds: the processor changes N, Z, V and C (undefined in its
// manual); on this machine an in-bounds CHK changes nothing. The rest is
// compared.
const char* const kChkFlags[] = {
    "050_CHK_(A4)+,_D1_439c", "081_CHK_(A3)+,_D5_4b9b", "230_CHK_D1,_D5_4b81",
    "321_CHK_-(A6),_D4_49a6", "351_CHK_(d8,_A7,_Xn),_D3_47b7", "411_CHK_(d16,_A4),_D1_43ac",
    "480_CHK_(A7),_D3_4797", "510_CHK_D4,_D3_4784", "520_CHK_-(A2),_D0_41a2",
    "530_CHK_(d16,_A6),_D1_43ae", "711_CHK_-(A1),_D1_43a1", "780_CHK_(d16,_A6),_D1_43ae",
    "841_CHK_(A7),_D1_4397", "970_CHK_(A7),_D0_4197", "1050_CHK_(d16,_A7),_D6_4daf",
    "1080_CHK_(A3)+,_D0_419b", "1100_CHK_D5,_D3_4785", "1140_CHK_(A3)+,_D2_459b",
    "1160_CHK_-(A7),_D0_41a7", "1191_CHK_(d16,_A3),_D6_4dab", "1230_CHK_(d16,_A7),_D6_4daf",
    "1261_CHK_(A5)+,_D2_459d", "1300_CHK_D3,_D6_4d83", "1320_CHK_(d16,_A2),_D6_4daa",
    "1370_CHK_(xxx).w,_D3_47b8", "1501_CHK_-(A3),_D3_47a3", "1520_CHK_-(A1),_D5_4ba1",
    "1601_CHK_(xxx).l,_D1_43b9", "1620_CHK_D7,_D7_4f87", "1631_CHK_-(A2),_D6_4da2",
    "1641_CHK_(A1)+,_D6_4d99", "1691_CHK_D5,_D6_4d85", "1711_CHK_#,_D4_49bc",
    "1830_CHK_(d16,_A7),_D2_45af", "1851_CHK_(d8,_A6,_Xn),_D5_4bb6", "1861_CHK_D6,_D6_4d86",
    "1900_CHK_D5,_D5_4b85", "1990_CHK_(A5)+,_D1_439d", "2121_CHK_(A0),_D2_4590",
    "2251_CHK_D2,_D2_4582", "2290_CHK_(A0),_D4_4990", "2361_CHK_D1,_D1_4381",
    "2371_CHK_D3,_D3_4783", "2430_CHK_-(A7),_D2_45a7",
};

// Condition codes are the low bits of the status register: C is 0x01, V 0x02, Z 0x04 and N 0x08,
// so kNZVC is 0x08 + 0x04 + 0x02 + 0x01 = 0x0F. X, at 0x10, lies outside both masks: it stays
// compared for the decimal instructions, where it carries into the next pair of digits, and for
// CHK, which has to leave it alone. Widening a mask to 0x1F would hide a wrong X.
constexpr uint32_t kV = 0x02, kNZVC = 0x0F;

// Joins the three name lists into one table, so that a lookup is one search and not three scans.
// The table comes back by reference, and the lookup below depends on that: it calls this function
// twice and compares an iterator from one call with end() from the other. Returned by value, those
// would belong to two different maps, the first already destroyed.
const std::map<std::string, M68kVectorOverride>& overrides() {
    // Built on the first call and kept until the program ends; C++ runs the initialiser of a local
    // static once, even if several threads arrive together. The lists it reads are arrays of
    // string literals, set up before any code runs, so a first call during the start-up of another
    // source file would also find them filled. The lambda is there so that the loops can fill a
    // map that is const from then on.
    static const std::map<std::string, M68kVectorOverride> all = [] {
        // The key is std::string so that names match by their characters. With the lists' own
        // const char* as the key, the map would order and compare pointers, and a name read from a
        // vector file would not be found even when spelled the same. A name entered twice keeps
        // one entry, the last one assigned, so the order of the three loops decides which rule
        // wins if lists ever overlap.
        std::map<std::string, M68kVectorOverride> map;
        // The braces follow the struct's field order: skip, then the bits left out. For
        // 000_ABCD_-(A3),_-(A5)_cb0b this stores {false, 0x02}, and the vector test then runs it
        // twice: first with every bit compared, where a difference must show, then with V left
        // out, where none may. A name added here whose V does agree therefore fails the first run,
        // which keeps the list down to real differences.
        for (const char* name : kBcdOverflowFlag) map[name] = {false, kV};
        // Here the result itself differs, so no mask of status bits would be enough and the whole
        // vector is left out. The 0 has no effect, since the test moves on to the next vector
        // before it would use the mask. Skipped does not mean not run: the test still runs the
        // vector once in full and fails if it agrees, so an entry has to go once the machine
        // matches the processor.
        for (const char* name : kBcdInvalidDigit) map[name] = {true, 0};
        // Stores {false, 0x0F}: all four flags are left out, yet X, the upper byte of the status
        // register and the rest of the vector still count. Only vectors within bounds belong in
        // this list. For a CHK that traps, the flags are part of what this machine has to get
        // right, and an entry here would stop the test from checking them.
        for (const char* name : kChkFlags) map[name] = {false, kNZVC};
        // The local map is moved or built in place, not copied, and becomes the const static.
        // Nothing can add an entry after this point, so a new difference has to go into one of the
        // lists above.
        return map;
    }();
    // The reference stays valid for the rest of the run, and so do iterators into the map, because
    // its entries no longer change.
    return all;
}

}  // namespace

// Matches the whole name exactly, with the leading number and the opcode at the end, as the vector
// file spells it. The number matters because the same instruction can appear under several:
// 190_ABCD_D1,_D7_cf01 and 521_ABCD_D1,_D7_cf01 are separate vectors with separate entries. A name
// misspelled in a list leaves its vector without an override, so that vector is compared in full
// and its difference is reported as a failure.
M68kVectorOverride m68k_vector_override(const std::string& name) {
    // Uses find and not operator[], which would insert an entry for each unknown name and does not
    // compile on a const map. Most names asked for are expected to be absent, as the test asks
    // about every vector it loads, so a miss is an ordinary answer here and not an error.
    auto it = overrides().find(name);
    // Both calls of overrides() give the same map, so comparing with end() is valid, and the
    // iterator is followed only when a name was found. The type is spelled out before {false, 0}
    // because a bare brace list cannot be an operand of the conditional operator. The caller gets
    // a copy and can keep it without regard to the map.
    return it == overrides().end() ? M68kVectorOverride{false, 0} : it->second;
}
