// The federal record kinds: record id and the most copies a return may hold,
// indexed by record number.
#include "recordpages/fed/fedpages.h"

// A record id is a class ("RET", "SCH", "FRM", "STM"), three characters for a
// schedule's letters, and the form number left-aligned in six; a few kinds carry a
// name of their own instead.
// clang-format off
const RecordIdEntry CFEDRecordPage::RecordIdTable[kRecordTypes] = {
    //  record id       copies  record
    {"BLANK BLANK ",    0},  //  0
    {"RET   1040  ",    1},  //  1
    {"SCH  11040  ",    1},  //  2
    {"SCH  21040  ",    1},  //  3
    {"SCH  31040  ",    1},  //  4
    {"FRM   8812  ",    1},  //  5
    {"SCH  A1040  ",    1},  //  6
    {"SCH  B1040  ",    1},  //  7
    {"SCH  C1040  ",    8},  //  8
    {"STCGL SCH  D", 5000},  //  9
    {"LTCGL SCH  D", 5000},  // 10
    {"SCH  D1040  ",    1},  // 11
    {"SCH  E1040  ",    1},  // 12
    {"SCHEIC1040  ",    1},  // 13
    {"SCH  F1040  ",    5},  // 14
    {"SCH  H1040  ",    2},  // 15
    {"SCH  R1040  ",    1},  // 16
    {"SCH SE1040  ",    2},  // 17
    {"FRM   1099R ",   20},  // 18
    {"FRM   1116  ",   20},  // 19
    {"FRM   1310  ",    2},  // 20
    {"FRM   2106  ",    4},  // 21
    {"FRM   2120  ",    4},  // 22
    {"FRM   2210  ",    1},  // 23
    {"FRM   2210F ",    1},  // 24
    {"FRM   2350  ",    1},  // 25
    {"FRM   2441  ",    1},  // 26
    {"FRM   2555  ",    2},  // 27
    {"FRM   2848  ",    1},  // 28
    {"FRM   3468  ",    1},  // 29
    {"FRM   3800  ",    1},  // 30
    {"FRM   3903  ",    2},  // 31
    {"FRM   4136  ",    1},  // 32
    {"FRM   4137  ",    2},  // 33
    {"FRM   4255  ",    1},  // 34
    {"FRM   4562  ",   30},  // 35
    {"FRM   4684  ",    1},  // 36
    {"FRM   4797  ",    1},  // 37
    {"FRM   4835  ",    4},  // 38
    {"FRM   4952  ",    1},  // 39
    {"FRM   4972  ",    2},  // 40
    {"FRM   5329  ",    2},  // 41
    {"FRM   5405  ",    1},  // 42
    {"FRM   5695  ",    1},  // 43
    {"FRM   5884  ",    1},  // 44
    {"FRM   6198  ",   10},  // 45
    {"FRM   6251  ",    1},  // 46
    {"FRM   6252  ",   10},  // 47
    {"FRM   6478  ",    1},  // 48
    {"FRM   6765  ",    1},  // 49
    {"FRM   6781  ",    1},  // 50
    {"FRM   8283  ",    2},  // 51
    {"FRM   8379  ",    1},  // 52
    {"FRM   8396  ",    1},  // 53
    {"FRM   8582  ",    1},  // 54
    {"FRM   8586  ",    1},  // 55
    {"FRM   8594  ",    1},  // 56
    {"FRM   8606  ",    2},  // 57
    {"FRM   8611  ",    5},  // 58
    {"FRM   8615  ",    1},  // 59
    {"FRM   8801  ",    1},  // 60
    {"FRM   8814  ",   10},  // 61
    {"FRM   8815  ",    1},  // 62
    {"FRM   8824  ",    5},  // 63
    {"FRM   8828  ",    1},  // 64
    {"FRM   8829  ",    8},  // 65
    {"FRM   8839  ",    1},  // 66
    {"FRM   8846  ",    1},  // 67
    {"FRM   8853  ",    1},  // 68
    {"FRM   8862  ",    1},  // 69
    {"FRM   8863  ",    1},  // 70
    {"FRM   8867  ",    1},  // 71
    {"FRM   8880  ",    1},  // 72
    {"FRM   8885  ",    2},  // 73
    {"FRM   8889  ",    2},  // 74
    {"FRM   8910  ",    1},  // 75
    {"FRM   8917  ",    1},  // 76
    {"FRM   8936  ",    1},  // 77
    {"FRM   8941  ",    2},  // 78
    {"FRM   8949  ",    1},  // 79
    {"FRM   8959  ",    1},  // 80
    {"FRM   8960  ",    1},  // 81
    {"FRM   8962  ",    1},  // 82
    {"FRM   8995  ",    1},  // 83
    {"FRM   W-2   ",   50},  // 84
    {"FRM   W-2G  ",   50},  // 85
    {"STM nn      ",    1},  // 86
    {"FRM   PMT   ",    2},  // 87
    {"NTE         ",   20},  // 88
    {"ELC         ",   20},  // 89
    {"REG         ",   20},  // 90
    {"NTSBANK     ",    1},  // 91
    {"ATH         ",    1},  // 92
    {"SUM         ",    1},  // 93
};
// clang-format on
