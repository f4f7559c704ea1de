// The number of entries of each table side (the white side to move, the
// other side to move), one row per id in id order.  Where the entries end
// before the last index, or the number follows from a rule, the rule stands
// beside it (N the normal positions, E the en-passant ones).
#include "tablebase/catalogue_counts.h"

const uint64_t tb_position_counts[tb_table_count + 1][2] = {
    {0, 0},  // kk
    {81664, 84012},  // 1 kpk
    {26282, 28644},  // 2 knk
    {27243, 28644},  // 3 kbk
    {27030, 28644},  // 4 krk: side 0: total 27036 - 6
    {25629, 28644},  // 5 kqk: side 0: total 25635 - 6
    {3863492, 3863492},  // 6 kpkp
    {4931904, 4981504},  // 7 knkp
    {1603202, 1603202},  // 8 knkn
    {5112000, 4981504},  // 9 kbkp
    {1661823, 1603202},  // 10 kbkn
    {1661823, 1661823},  // 11 kbkb
    {5072736, 4981504},  // 12 krkp: side 0: total 5072832 - 96
    {1649196, 1603202},  // 13 krkn
    {1649196, 1661823},  // 14 krkb
    {1649196, 1649196},  // 15 krkr
    {4810080, 4981504},  // 16 kqkp: side 0: total 4810176 - 96
    {1563735, 1603202},  // 17 kqkn
    {1563735, 1661823},  // 18 kqkb
    {1563735, 1649196},  // 19 kqkr
    {1563735, 1563735},  // 20 kqkq
    {1806671, 1912372},  // 21 kppk
    {4648581, 5124732},  // 22 knpk
    {735304, 873642},  // 23 knnk
    {4817128, 5124732},  // 24 kbpk
    {1550620, 1747284},  // 25 kbnk: side 0: total 1550621 - 1
    {789885, 873642},  // 26 kbbk
    {4779530, 5124732},  // 27 krpk: side 0: total 4779624 - 94
    {1538479, 1747284},  // 28 krnk
    {1594560, 1747284},  // 29 krbk
    {777300, 873642},  // 30 krrk: side 0: total 777639 - 339
    {4533490, 5124732},  // 31 kqpk: side 0: total 4533584 - 94
    {1459616, 1747284},  // 32 kqnk
    {1512507, 1747284},  // 33 kqbk
    {1500276, 1747284},  // 34 kqrk: side 0: total 1500642 - 366
    {698739, 873642},  // 35 kqqk: side 0: total 699072 - 333
    {84219361, 89391280},  // 36 kppkp: side 0: N + E - 1
    {108400260, 115899744},  // 37 kppkn
    {108400260, 120132000},  // 38 kppkb
    {108400260, 119209296},  // 39 kppkr: side 1: N - 2256
    {108400260, 113036880},  // 40 kppkq: side 1: N - 2256
    {219921779, 231758952},  // 41 knpkp
    {278914860, 295914240},  // 42 knpkn
    {278914860, 306720000},  // 43 knpkb
    {278914860, 304369920},  // 44 knpkr
    {278914860, 288610560},  // 45 knpkq
    {137991648, 149445120},  // 46 knnkp
    {44118240, 48096060},  // 47 knnkn
    {44118240, 49854690},  // 48 knnkb
    {44118240, 49475880},  // 49 knnkr
    {44118240, 46912050},  // 50 knnkq
    {227896016, 231758952},  // 51 kbpkp
    {289027680, 295914240},  // 52 kbpkn
    {289027680, 306720000},  // 53 kbpkb
    {289027680, 304369920},  // 54 kbpkr
    {289027680, 288610560},  // 55 kbpkq
    {290989584, 298890240},  // 56 kbnkp: side 0: N - 48
    {93037200, 96192120},  // 57 kbnkn: side 0: N - 60
    {93037200, 99709380},  // 58 kbnkb: side 0: N - 60
    {93037200, 98951760},  // 59 kbnkr: side 0: N - 60
    {93037200, 93824100},  // 60 kbnkq: side 0: N - 60
    {148223520, 149445120},  // 61 kbbkp
    {47393100, 48096060},  // 62 kbbkn
    {47393100, 49854690},  // 63 kbbkb
    {47393100, 49475880},  // 64 kbbkr
    {47393100, 46912050},  // 65 kbbkq
    {226121876, 231758952},  // 66 krpkp: side 0: N + E - 28
    {286777440, 295914240},  // 67 krpkn
    {286777440, 306720000},  // 68 krpkb
    {286777440, 304369920},  // 69 krpkr
    {286777440, 288610560},  // 70 krpkq
    {288692928, 298890240},  // 71 krnkp
    {92308740, 96192120},  // 72 krnkn
    {92308740, 99709380},  // 73 krnkb
    {92308740, 98951760},  // 74 krnkr
    {92308740, 93824100},  // 75 krnkq
    {299203200, 298890240},  // 76 krbkp
    {95673600, 96192120},  // 77 krbkn
    {95673600, 99709380},  // 78 krbkb
    {95673600, 98951760},  // 79 krbkr
    {95673600, 93824100},  // 80 krbkq
    {145901232, 149445120},  // 81 krrkp: side 0: N - 5616
    {46658340, 48096060},  // 82 krrkn
    {46658340, 49854690},  // 83 krrkb
    {46658340, 49475880},  // 84 krrkr
    {46658340, 46912050},  // 85 krrkq
    {214481388, 231758952},  // 86 kqpkp: side 0: N + E - 28
    {272015040, 295914240},  // 87 kqpkn
    {272015040, 306720000},  // 88 kqpkb
    {272015040, 304369920},  // 89 kqpkr
    {272015040, 288610560},  // 90 kqpkq
    {273904512, 298890240},  // 91 kqnkp
    {87576960, 96192120},  // 92 kqnkn
    {87576960, 99709380},  // 93 kqnkb
    {87576960, 98951760},  // 94 kqnkr
    {87576960, 93824100},  // 95 kqnkq
    {283818240, 298890240},  // 96 kqbkp
    {90750420, 96192120},  // 97 kqbkn
    {90750420, 99709380},  // 98 kqbkb
    {90750420, 98951760},  // 99 kqbkr
    {90750420, 93824100},  // 100 kqbkq
    {281568240, 298890240},  // 101 kqrkp: side 0: N - 5904
    {90038460, 96192120},  // 102 kqrkn: side 0: N - 60
    {90038460, 99709380},  // 103 kqrkb: side 0: N - 60
    {90038460, 98951760},  // 104 kqrkr: side 0: N - 60
    {90038460, 93824100},  // 105 kqrkq: side 0: N - 60
    {131170128, 149445120},  // 106 kqqkp: side 0: N - 5520
    {41944320, 48096060},  // 107 kqqkn
    {41944320, 49854690},  // 108 kqqkb
    {41944320, 49475880},  // 109 kqqkr
    {41944320, 46912050},  // 110 kqqkq
    {26061704, 28388716},  // 111 kpppk
    {102898651, 114742320},  // 112 knppk
    {130135501, 153741960},  // 113 knnpk
    {13486227, 17472840},  // 114 knnnk
    {106602156, 114742320},  // 115 kbppk
    {274352939, 307483920},  // 116 kbnpk: side 0: N - 47
    {43406294, 52418520},  // 117 kbnnk: side 0: N - 2
    {139715040, 153741960},  // 118 kbbpk
    {44983618, 52418520},  // 119 kbbnk: side 0: N - 2
    {15010230, 17472840},  // 120 kbbbk
    {105758666, 114742320},  // 121 krppk: side 0: N - 2
    {272153675, 307483920},  // 122 krnpk
    {43056198, 52418520},  // 123 krnnk: side 0: N - 1
    {281991360, 307483920},  // 124 krbpk
    {90787358, 104837040},  // 125 krbnk: side 0: N - 2
    {46242089, 52418520},  // 126 krbbk: side 0: N - 1
    {137491197, 153741960},  // 127 krrpk: side 0: N - 5499
    {44265261, 52418520},  // 128 krrnk
    {45873720, 52418520},  // 129 krrbk
    {14644690, 17472840},  // 130 krrrk: side 0: N - 9416
    {100347220, 114742320},  // 131 kqppk: side 0: N - 2
    {258294639, 307483920},  // 132 kqnpk
    {40873646, 52418520},  // 133 kqnnk: side 0: N - 1
    {267576632, 307483920},  // 134 kqbpk
    {86166717, 104837040},  // 135 kqbnk: side 0: N - 2
    {43879679, 52418520},  // 136 kqbbk: side 0: N - 1
    {265421907, 307483920},  // 137 kqrpk: side 0: N - 5781
    {85470603, 104837040},  // 138 kqrnk: side 0: N - 60
    {88557959, 104837040},  // 139 kqrbk: side 0: N - 61
    {43157690, 52418520},  // 140 kqrrk: side 0: N - 20008
    {123688859, 153741960},  // 141 kqqpk: side 0: N - 5405
    {39840787, 52418520},  // 142 kqqnk
    {41270973, 52418520},  // 143 kqqbk
    {40916820, 52418520},  // 144 kqqrk: side 0: N - 19986
    {12479974, 17472840},  // 145 kqqqk: side 0: N - 9083
    {1301488080, 1301488080},  // 146 knnknn: 735304 x 1770; 735304 x 1770
    {2744597400, 2602976160},  // 147 kbnknn: 1550621 x 1770 - 1770; 735304 x 3540
    {1398096450, 1301488080},  // 148 kbbknn: 789885 x 1770; 735304 x 1770
    {2796192900, 2744597400},  // 149 kbbkbn: 789885 x 3540; 1550621 x 1770 - 1770
    {1398096450, 1398096450},  // 150 kbbkbb: 789885 x 1770; 789885 x 1770
    {2723107830, 2602976160},  // 151 krnknn: 1538479 x 1770; 735304 x 3540
    {2723107830, 2796192900},  // 152 krnkbb: 1538479 x 1770; 789885 x 3540
    {2822371200, 2602976160},  // 153 krbknn: 1594560 x 1770; 735304 x 3540
    {2822371200, 2796192900},  // 154 krbkbb: 1594560 x 1770; 789885 x 3540
    {1376421030, 1301488080},  // 155 krrknn: 777639 x 1770; 735304 x 1770
    {2752842060, 2744597400},  // 156 krrkbn: 777639 x 3540; 1550621 x 1770 - 1770
    {1376421030, 1398096450},  // 157 krrkbb: 777639 x 1770; 789885 x 1770
    {2752842060, 2723107830},  // 158 krrkrn: 777639 x 3540; 1538479 x 1770
    {2752842060, 2822371200},  // 159 krrkrb: 777639 x 3540; 1594560 x 1770
    {1376421030, 1376421030},  // 160 krrkrr: 777639 x 1770; 777639 x 1770
    {2583520320, 2602976160},  // 161 kqnknn: 1459616 x 1770; 735304 x 3540
    {2583520320, 2796192900},  // 162 kqnkbb: 1459616 x 1770; 789885 x 3540
    {2583520320, 2752842060},  // 163 kqnkrr: 1459616 x 1770; 777639 x 3540
    {2677137390, 2602976160},  // 164 kqbknn: 1512507 x 1770; 735304 x 3540
    {2677137390, 2796192900},  // 165 kqbkbb: 1512507 x 1770; 789885 x 3540
    {2677137390, 2752842060},  // 166 kqbkrr: 1512507 x 1770; 777639 x 3540
    {2656134570, 2602976160},  // 167 kqrknn: 1500642 x 1770 - 1770; 735304 x 3540
    {2656134570, 2796192900},  // 168 kqrkbb: 1500642 x 1770 - 1770; 789885 x 3540
    {2656134570, 2752842060},  // 169 kqrkrr: 1500642 x 1770 - 1770; 777639 x 3540
    {1237357440, 1301488080},  // 170 kqqknn: 699072 x 1770; 735304 x 1770
    {2474714880, 2744597400},  // 171 kqqkbn: 699072 x 3540; 1550621 x 1770 - 1770
    {1237357440, 1398096450},  // 172 kqqkbb: 699072 x 1770; 789885 x 1770
    {2474714880, 2723107830},  // 173 kqqkrn: 699072 x 3540; 1538479 x 1770
    {2474714880, 2822371200},  // 174 kqqkrb: 699072 x 3540; 1594560 x 1770
    {1237357440, 1376421030},  // 175 kqqkrr: 699072 x 1770; 777639 x 1770
    {2474714880, 2583520320},  // 176 kqqkqn: 699072 x 3540; 1459616 x 1770
    {2474714880, 2677137390},  // 177 kqqkqb: 699072 x 3540; 1512507 x 1770
    {2474714880, 2656134570},  // 178 kqqkqr: 699072 x 3540; 1500642 x 1770 - 1770
    {1237357440, 1237357440},  // 179 kqqkqq: 699072 x 1770; 699072 x 1770
    {5489194800, 5489194800},  // 180 kbnkbn: 1550621 x 3540 - 3540; 1550621 x 3540 - 3540
    {5446215660, 5446215660},  // 181 krnkrn: 1538479 x 3540; 1538479 x 3540
    {5644742400, 5644742400},  // 182 krbkrb: 1594560 x 3540; 1594560 x 3540
    {5167040640, 5167040640},  // 183 kqnkqn: 1459616 x 3540; 1459616 x 3540
    {5354274780, 5354274780},  // 184 kqbkqb: 1512507 x 3540; 1512507 x 3540
    {5312269140, 5312269140},  // 185 kqrkqr: 1500642 x 3540 - 3540; 1500642 x 3540 - 3540
    {5446215660, 5489194800},  // 186 krnkbn: 1538479 x 3540; 1550621 x 3540 - 3540
    {5644742400, 5489194800},  // 187 krbkbn: 1594560 x 3540; 1550621 x 3540 - 3540
    {5644742400, 5446215660},  // 188 krbkrn: 1594560 x 3540; 1538479 x 3540
    {5167040640, 5489194800},  // 189 kqnkbn: 1459616 x 3540; 1550621 x 3540 - 3540
    {5167040640, 5446215660},  // 190 kqnkrn: 1459616 x 3540; 1538479 x 3540
    {5167040640, 5644742400},  // 191 kqnkrb: 1459616 x 3540; 1594560 x 3540
    {5354274780, 5489194800},  // 192 kqbkbn: 1512507 x 3540; 1550621 x 3540 - 3540
    {5354274780, 5446215660},  // 193 kqbkrn: 1512507 x 3540; 1538479 x 3540
    {5354274780, 5644742400},  // 194 kqbkrb: 1512507 x 3540; 1594560 x 3540
    {5354274780, 5167040640},  // 195 kqbkqn: 1512507 x 3540; 1459616 x 3540
    {5312269140, 5489194800},  // 196 kqrkbn: 1500642 x 3540 - 3540; 1550621 x 3540 - 3540
    {5312269140, 5446215660},  // 197 kqrkrn: 1500642 x 3540 - 3540; 1538479 x 3540
    {5312269140, 5644742400},  // 198 kqrkrb: 1500642 x 3540 - 3540; 1594560 x 3540
    {5312269140, 5167040640},  // 199 kqrkqn: 1500642 x 3540 - 3540; 1459616 x 3540
    {5312269140, 5354274780},  // 200 kqrkqb: 1500642 x 3540 - 3540; 1512507 x 3540
    {1917741812, 1917741812},  // 201 kppkpp: side 0: N + E - 1
    {5088408829, 4966717366},  // 202 knpkpp
    {12972508017, 12972508017},  // 203 knpknp: N + E by the piece of the side to move
    {3242803728, 3197807670},  // 204 knnkpp
    {8141507232, 8227988370},  // 205 knnknp: side 0 by the white pieces; side 1 by the black piece
    {5272919368, 4966717366},  // 206 kbpkpp
    {13442882944, 12972508017},  // 207 kbpknp: N + E by the piece of the side to move
    {8526316560, 8141507232},  // 208 kbpknn
    {13442882944, 13442882944},  // 209 kbpkbp: N + E by the piece of the side to move
    {6838255224, 6395615340},  // 210 kbnkpp
    {17168385456, 16455976740},  // 211 kbnknp: side 0 by the white pieces; side 1 by the black piece
    {17168385456, 17052633120},  // 212 kbnkbp: side 0 by the white pieces; side 1 by the black piece
    {3483252720, 3197807670},  // 213 kbbkpp
    {8745187680, 8227988370},  // 214 kbbknp: side 0 by the white pieces; side 1 by the black piece
    {8745187680, 8526316560},  // 215 kbbkbp: side 0 by the white pieces; side 1 by the black piece
    {5231873656, 4966717366},  // 216 krpkpp: side 0: N + E - 1232
    {13338233184, 12972508017},  // 217 krpknp: N + E by the piece of the side to move
    {8459934480, 8141507232},  // 218 krpknn
    {13338233184, 13442882944},  // 219 krpkbp: N + E by the piece of the side to move
    {16919868960, 17168385456},  // 220 krpkbn
    {8459934480, 8745187680},  // 221 krpkbb
    {13338233184, 13338233184},  // 222 krpkrp: N + E by the piece of the side to move
    {6784283808, 6395615340},  // 223 krnkpp
    {17032882752, 16455976740},  // 224 krnknp: side 0 by the white pieces; side 1 by the black piece
    {17032882752, 17052633120},  // 225 krnkbp: side 0 by the white pieces; side 1 by the black piece
    {17032882752, 16919868906},  // 226 krnkrp: side 0 by the white pieces; side 1 by the black piece
    {7031275200, 6395615340},  // 227 krbkpp
    {17652988800, 16455976740},  // 228 krbknp: side 0 by the white pieces; side 1 by the black piece
    {17652988800, 17052633120},  // 229 krbkbp: side 0 by the white pieces; side 1 by the black piece
    {17652988800, 16919868906},  // 230 krbkrp: side 0 by the white pieces; side 1 by the black piece
    {3428678952, 3197807670},  // 231 krrkpp
    {8608504032, 8227988370},  // 232 krrknp: side 0 by the white pieces; side 1 by the black piece
    {8608504032, 8526316560},  // 233 krrkbp: side 0 by the white pieces; side 1 by the black piece
    {8608504032, 8459934426},  // 234 krrkrp: side 0 by the white pieces; side 1 by the black piece
    {4962533664, 4966717366},  // 235 kqpkpp: side 0: N + E - 1232
    {12651597608, 12972508017},  // 236 kqpknp: N + E by the piece of the side to move
    {8024443680, 8141507232},  // 237 kqpknn
    {12651597608, 13442882944},  // 238 kqpkbp: N + E by the piece of the side to move
    {16048887360, 17168385456},  // 239 kqpkbn
    {8024443680, 8745187680},  // 240 kqpkbb
    {12651597608, 13338233184},  // 241 kqpkrp: N + E by the piece of the side to move
    {16048887360, 17032882752},  // 242 kqpkrn
    {16048887360, 17652988800},  // 243 kqpkrb
    {8024443680, 8608504032},  // 244 kqpkrr
    {12651597608, 12651597608},  // 245 kqpkqp: N + E by the piece of the side to move
    {6436756032, 6395615340},  // 246 kqnkpp
    {16160366208, 16455976740},  // 247 kqnknp: side 0 by the white pieces; side 1 by the black piece
    {16160366208, 17052633120},  // 248 kqnkbp: side 0 by the white pieces; side 1 by the black piece
    {16160366208, 16919868906},  // 249 kqnkrp: side 0 by the white pieces; side 1 by the black piece
    {16160366208, 16048887306},  // 250 kqnkqp: side 0 by the white pieces; side 1 by the black piece
    {6669728640, 6395615340},  // 251 kqbkpp
    {16745276160, 16455976740},  // 252 kqbknp: side 0 by the white pieces; side 1 by the black piece
    {16745276160, 17052633120},  // 253 kqbkbp: side 0 by the white pieces; side 1 by the black piece
    {16745276160, 16919868906},  // 254 kqbkrp: side 0 by the white pieces; side 1 by the black piece
    {16745276160, 16048887306},  // 255 kqbkqp: side 0 by the white pieces; side 1 by the black piece
    {6616853640, 6395615340},  // 256 kqrkpp
    {16612871664, 16455976740},  // 257 kqrknp: side 0 by the white pieces; side 1 by the black piece
    {16612871664, 17052633120},  // 258 kqrkbp: side 0 by the white pieces; side 1 by the black piece
    {16612871664, 16919868906},  // 259 kqrkrp: side 0 by the white pieces; side 1 by the black piece
    {16612871664, 16048887306},  // 260 kqrkqp: side 0 by the white pieces; side 1 by the black piece
    {3082498008, 3197807670},  // 261 kqqkpp
    {7739363232, 8227988370},  // 262 kqqknp: side 0 by the white pieces; side 1 by the black piece
    {7739363232, 8526316560},  // 263 kqqkbp: side 0 by the white pieces; side 1 by the black piece
    {7739363232, 8459934426},  // 264 kqqkrp: side 0 by the white pieces; side 1 by the black piece
    {7739363232, 8024443626},  // 265 kqqkqp: side 0 by the white pieces; side 1 by the black piece
    {795687393, 945889180},  // 266 knnnkn: by the white pieces and by the black piece
    {2560971346, 2837667540},  // 267 kbnnkn: side 0 (T - t) x 59; side 1 by the black piece
    {2654033462, 2837667540},  // 268 kbbnkn: side 0 (T - t) x 59; side 1 by the black piece
    {885603570, 945889180},  // 269 kbbbkn: by the white pieces and by the black piece
    {2540315682, 2837667540},  // 270 krnnkn: side 0 (T - t) x 59; side 1 by the black piece
    {2728283251, 2837667540},  // 271 krbbkn: side 0 (T - t) x 59; side 1 by the black piece
    {2611650399, 2837667540},  // 272 krrnkn: side 0 (T - t) x 59; side 1 by the black piece
    {2706549480, 2837667540},  // 273 krrbkn: side 0 (T - t) x 59; side 1 by the black piece
    {864592254, 945889180},  // 274 krrrkn: by the white pieces and by the black piece
    {2411545114, 2837667540},  // 275 kqnnkn: side 0 (T - t) x 59; side 1 by the black piece
    {2588901061, 2837667540},  // 276 kqbbkn: side 0 (T - t) x 59; side 1 by the black piece
    {2547484064, 2837667540},  // 277 kqrrkn: side 0 (T - t) x 59; side 1 by the black piece
    {2350606433, 2837667540},  // 278 kqqnkn: side 0 (T - t) x 59; side 1 by the black piece
    {2434987407, 2837667540},  // 279 kqqbkn: side 0 (T - t) x 59; side 1 by the black piece
    {2415271436, 2837667540},  // 280 kqqrkn: side 0 (T - t) x 59; side 1 by the black piece
    {736854363, 945889180},  // 281 kqqqkn: by the white pieces and by the black piece
    {795687393, 980475570},  // 282 knnnkb: by the white pieces and by the black piece
    {2560971346, 2941426710},  // 283 kbnnkb: side 0 (T - t) x 59; side 1 by the black piece
    {2654033462, 2941426710},  // 284 kbbnkb: side 0 (T - t) x 59; side 1 by the black piece
    {885603570, 980475570},  // 285 kbbbkb: by the white pieces and by the black piece
    {2540315682, 2941426710},  // 286 krnnkb: side 0 (T - t) x 59; side 1 by the black piece
    {2728283251, 2941426710},  // 287 krbbkb: side 0 (T - t) x 59; side 1 by the black piece
    {2611650399, 2941426710},  // 288 krrnkb: side 0 (T - t) x 59; side 1 by the black piece
    {2706549480, 2941426710},  // 289 krrbkb: side 0 (T - t) x 59; side 1 by the black piece
    {864592254, 980475570},  // 290 krrrkb: by the white pieces and by the black piece
    {2411545114, 2941426710},  // 291 kqnnkb: side 0 (T - t) x 59; side 1 by the black piece
    {2588901061, 2941426710},  // 292 kqbbkb: side 0 (T - t) x 59; side 1 by the black piece
    {2547484064, 2941426710},  // 293 kqrrkb: side 0 (T - t) x 59; side 1 by the black piece
    {2350606433, 2941426710},  // 294 kqqnkb: side 0 (T - t) x 59; side 1 by the black piece
    {2434987407, 2941426710},  // 295 kqqbkb: side 0 (T - t) x 59; side 1 by the black piece
    {2415271436, 2941426710},  // 296 kqqrkb: side 0 (T - t) x 59; side 1 by the black piece
    {736854363, 980475570},  // 297 kqqqkb: by the white pieces and by the black piece
    {795687393, 973025640},  // 298 knnnkr: by the white pieces and by the black piece
    {2560971346, 2919076920},  // 299 kbnnkr: side 0 (T - t) x 59; side 1 by the black piece
    {2654033462, 2919076920},  // 300 kbbnkr: side 0 (T - t) x 59; side 1 by the black piece
    {885603570, 973025640},  // 301 kbbbkr: by the white pieces and by the black piece
    {2540315682, 2919076920},  // 302 krnnkr: side 0 (T - t) x 59; side 1 by the black piece
    {2728283251, 2919076920},  // 303 krbbkr: side 0 (T - t) x 59; side 1 by the black piece
    {2611650399, 2919076920},  // 304 krrnkr: side 0 (T - t) x 59; side 1 by the black piece
    {2706549480, 2919076920},  // 305 krrbkr: side 0 (T - t) x 59; side 1 by the black piece
    {864592254, 973025640},  // 306 krrrkr: by the white pieces and by the black piece
    {2411545114, 2919076920},  // 307 kqnnkr: side 0 (T - t) x 59; side 1 by the black piece
    {2588901061, 2919076920},  // 308 kqbbkr: side 0 (T - t) x 59; side 1 by the black piece
    {2547484064, 2919076920},  // 309 kqrrkr: side 0 (T - t) x 59; side 1 by the black piece
    {2350606433, 2919076920},  // 310 kqqnkr: side 0 (T - t) x 59; side 1 by the black piece
    {2434987407, 2919076920},  // 311 kqqbkr: side 0 (T - t) x 59; side 1 by the black piece
    {2415271436, 2919076920},  // 312 kqqrkr: side 0 (T - t) x 59; side 1 by the black piece
    {736854363, 973025640},  // 313 kqqqkr: by the white pieces and by the black piece
    {795687393, 922603650},  // 314 knnnkq: by the white pieces and by the black piece
    {2560971346, 2767810950},  // 315 kbnnkq: side 0 (T - t) x 59; side 1 by the black piece
    {2654033462, 2767810950},  // 316 kbbnkq: side 0 (T - t) x 59; side 1 by the black piece
    {885603570, 922603650},  // 317 kbbbkq: by the white pieces and by the black piece
    {2540315682, 2767810950},  // 318 krnnkq: side 0 (T - t) x 59; side 1 by the black piece
    {2728283251, 2767810950},  // 319 krbbkq: side 0 (T - t) x 59; side 1 by the black piece
    {2611650399, 2767810950},  // 320 krrnkq: side 0 (T - t) x 59; side 1 by the black piece
    {2706549480, 2767810950},  // 321 krrbkq: side 0 (T - t) x 59; side 1 by the black piece
    {864592254, 922603650},  // 322 krrrkq: by the white pieces and by the black piece
    {2411545114, 2767810950},  // 323 kqnnkq: side 0 (T - t) x 59; side 1 by the black piece
    {2588901061, 2767810950},  // 324 kqbbkq: side 0 (T - t) x 59; side 1 by the black piece
    {2547484064, 2767810950},  // 325 kqrrkq: side 0 (T - t) x 59; side 1 by the black piece
    {2350606433, 2767810950},  // 326 kqqnkq: side 0 (T - t) x 59; side 1 by the black piece
    {2434987407, 2767810950},  // 327 kqqbkq: side 0 (T - t) x 59; side 1 by the black piece
    {2415271436, 2767810950},  // 328 kqqrkq: side 0 (T - t) x 59; side 1 by the black piece
    {736854363, 922603650},  // 329 kqqqkq: by the white pieces and by the black piece
    {5356454122, 5675335080},  // 330 krbnkn: side 0 (T - t) x 59; side 1 by the black piece
    {5083836303, 5675335080},  // 331 kqbnkn: side 0 (T - t) x 59; side 1 by the black piece
    {5042765577, 5675335080},  // 332 kqrnkn: side 0 (T - t) x 59; side 1 by the black piece
    {5224919581, 5675335080},  // 333 kqrbkn: side 0 (T - t) x 59; side 1 by the black piece
    {5356454122, 5882853420},  // 334 krbnkb: side 0 (T - t) x 59; side 1 by the black piece
    {5083836303, 5882853420},  // 335 kqbnkb: side 0 (T - t) x 59; side 1 by the black piece
    {5042765577, 5882853420},  // 336 kqrnkb: side 0 (T - t) x 59; side 1 by the black piece
    {5224919581, 5882853420},  // 337 kqrbkb: side 0 (T - t) x 59; side 1 by the black piece
    {5356454122, 5838153840},  // 338 krbnkr: side 0 (T - t) x 59; side 1 by the black piece
    {5083836303, 5838153840},  // 339 kqbnkr: side 0 (T - t) x 59; side 1 by the black piece
    {5042765577, 5838153840},  // 340 kqrnkr: side 0 (T - t) x 59; side 1 by the black piece
    {5224919581, 5838153840},  // 341 kqrbkr: side 0 (T - t) x 59; side 1 by the black piece
    {5356454122, 5535621900},  // 342 krbnkq: side 0 (T - t) x 59; side 1 by the black piece
    {5083836303, 5535621900},  // 343 kqbnkq: side 0 (T - t) x 59; side 1 by the black piece
    {5042765577, 5535621900},  // 344 kqrnkq: side 0 (T - t) x 59; side 1 by the black piece
    {5224919581, 5535621900},  // 345 kqrbkq: side 0 (T - t) x 59; side 1 by the black piece
    {1196695343, 1348100424},  // 346 kpppkp
    {4796630713, 5271860528},  // 347 knppkp
    {6156616111, 6835422612},  // 348 knnpkp
    {2531022144, 2939087360},  // 349 knnnkp
    {4969303175, 5271860528},  // 350 kbppkp
    {12979462304, 13670845224},  // 351 kbnpkp
    {8146120416, 8817262080},  // 352 kbnnkp
    {6609838740, 6835422612},  // 353 kbbpkp
    {8441899104, 8817262080},  // 354 kbbnkp
    {2816801280, 2939087360},  // 355 kbbbkp
    {4929998839, 5271860528},  // 356 krppkp
    {12875424829, 13670845224},  // 357 krnpkp
    {8079921360, 8817262080},  // 358 krnnkp
    {13340861520, 13670845224},  // 359 krbpkp
    {17036639904, 17634524160},  // 360 krbnkp
    {8677177872, 8817262080},  // 361 krbbkp
    {6504899238, 6835422612},  // 362 krrpkp
    {8306047872, 8817262080},  // 363 krrnkp
    {8607504960, 8817262080},  // 364 krrbkp
    {2749283520, 2939087360},  // 365 krrrkp
    {4677701571, 5271860528},  // 366 kqppkp
    {12219736849, 13670845224},  // 367 kqnpkp
    {7670559696, 8817262080},  // 368 kqnnkp
    {12658882024, 13670845224},  // 369 kqbpkp
    {16170070752, 17634524160},  // 370 kqbnkp
    {8234170512, 8817262080},  // 371 kqbbkp
    {12557225406, 13670845224},  // 372 kqrpkp
    {16038464256, 17634524160},  // 373 kqrnkp
    {16617170832, 17634524160},  // 374 kqrbkp
    {8101097520, 8817262080},  // 375 kqrrkp
    {5851888362, 6835422612},  // 376 kqqpkp
    {7476276864, 8817262080},  // 377 kqqnkp
    {7744392000, 8817262080},  // 378 kqqbkp
    {7680886080, 8817262080},  // 379 kqqrkp
    {2343300048, 2939087360},  // 380 kqqqkp
    {1537640536, 1777129408},  // 381 kpppkn
    {6071020409, 6838084896},  // 382 knppkn
    {7677994559, 8729470080},  // 383 knnpkn
    {6289527204, 6838084896},  // 384 kbppkn
    {16186823401, 17458940160},  // 385 kbnpkn
    {8243187360, 8729470080},  // 386 kbbpkn
    {6239761412, 6838084896},  // 387 krppkn
    {16057066825, 17458940160},  // 388 krnpkn
    {16637490240, 17458940160},  // 389 krbpkn
    {8112305064, 8729470080},  // 390 krrpkn
    {5920486098, 6838084896},  // 391 kqppkn
    {15239383701, 17458940160},  // 392 kqnpkn
    {15787021288, 17458940160},  // 393 kqbpkn
    {15660230819, 17458940160},  // 394 kqrpkn
    {7297961576, 8729470080},  // 395 kqqpkn
    {1537640536, 1842024000},  // 396 kpppkb
    {6071020409, 7087788000},  // 397 knppkb
    {7677994559, 9048240000},  // 398 knnpkb
    {6289527204, 7087788000},  // 399 kbppkb
    {16186823401, 18096480000},  // 400 kbnpkb
    {8243187360, 9048240000},  // 401 kbbpkb
    {6239761412, 7087788000},  // 402 krppkb
    {16057066825, 18096480000},  // 403 krnpkb
    {16637490240, 18096480000},  // 404 krbpkb
    {8112305064, 9048240000},  // 405 krrpkb
    {5920486098, 7087788000},  // 406 kqppkb
    {15239383701, 18096480000},  // 407 kqnpkb
    {15787021288, 18096480000},  // 408 kqbpkb
    {15660230819, 18096480000},  // 409 kqrpkb
    {7297961576, 9048240000},  // 410 kqqpkb
    {1537640536, 1827875872},  // 411 kpppkr: side 1: N 1827910464 - 34592
    {6071020409, 7033481568},  // 412 knppkr
    {7677994559, 8978912640},  // 413 knnpkr
    {6289527204, 7033481568},  // 414 kbppkr
    {16186823401, 17957825280},  // 415 kbnpkr
    {8243187360, 8978912640},  // 416 kbbpkr
    {6239761412, 7033481568},  // 417 krppkr
    {16057066825, 17957825280},  // 418 krnpkr
    {16637490240, 17957825280},  // 419 krbpkr
    {8112305064, 8978912640},  // 420 krrpkr
    {5920486098, 7033481568},  // 421 kqppkr
    {15239383701, 17957825280},  // 422 kqnpkr
    {15787021288, 17957825280},  // 423 kqbpkr
    {15660230819, 17957825280},  // 424 kqrpkr
    {7297961576, 8978912640},  // 425 kqqpkr
    {1537640536, 1733232160},  // 426 kpppkq: side 1: N 1733266752 - 34592
    {6071020409, 6669309024},  // 427 knppkq
    {7677994559, 8514011520},  // 428 knnpkq
    {6289527204, 6669309024},  // 429 kbppkq
    {16186823401, 17028023040},  // 430 kbnpkq
    {8243187360, 8514011520},  // 431 kbbpkq
    {6239761412, 6669309024},  // 432 krppkq
    {16057066825, 17028023040},  // 433 krnpkq
    {16637490240, 17028023040},  // 434 krbpkq
    {8112305064, 8514011520},  // 435 krrpkq
    {5920486098, 6669309024},  // 436 kqppkq
    {15239383701, 17028023040},  // 437 kqnpkq
    {15787021288, 17028023040},  // 438 kqbpkq
    {15660230819, 17028023040},  // 439 kqrpkq
    {7297961576, 8514011520},  // 440 kqqpkq
};
