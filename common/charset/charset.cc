/*
 * Holds the fixed lists of collations and charsets and answers lookups by name from maps built out
 * of them. The maps are filled once, by the constructor of a single static object, and are only
 * read afterwards, so lookups need no lock. Each name lookup first lower-cases its argument, then
 * resolves a utf8mb3 alias where it has one, then searches. The records handed out point into
 * static data and stay valid for the rest of the run, whatever happens to the caller's text.
 */
#include "common/charset/charset.h"

#include <array>
#include <unordered_map>

#include "common/charset/casemap.h"
#include "common/dbbase/errname.h"
#include "common/errors/errors.h"
#include "common/terror/terror.h"

namespace quorin::common::charset {

namespace {

// In ascending ID order.
constexpr std::array<Collation, 272> collations = {{
    {1, "big5", "big5_chinese_ci", true},
    {2, "latin2", "latin2_czech_cs", false},
    {3, "dec8", "dec8_swedish_ci", true},
    {4, "cp850", "cp850_general_ci", true},
    {5, "latin1", "latin1_german1_ci", false},
    {6, "hp8", "hp8_english_ci", true},
    {7, "koi8r", "koi8r_general_ci", true},
    {8, "latin1", "latin1_swedish_ci", false},
    {9, "latin2", "latin2_general_ci", true},
    {10, "swe7", "swe7_swedish_ci", true},
    {11, "ascii", "ascii_general_ci", false},
    {12, "ujis", "ujis_japanese_ci", true},
    {13, "sjis", "sjis_japanese_ci", true},
    {14, "cp1251", "cp1251_bulgarian_ci", false},
    {15, "latin1", "latin1_danish_ci", false},
    {16, "hebrew", "hebrew_general_ci", true},
    {18, "tis620", "tis620_thai_ci", true},
    {19, "euckr", "euckr_korean_ci", true},
    {20, "latin7", "latin7_estonian_cs", false},
    {21, "latin2", "latin2_hungarian_ci", false},
    {22, "koi8u", "koi8u_general_ci", true},
    {23, "cp1251", "cp1251_ukrainian_ci", false},
    {24, "gb2312", "gb2312_chinese_ci", true},
    {25, "greek", "greek_general_ci", true},
    {26, "cp1250", "cp1250_general_ci", true},
    {27, "latin2", "latin2_croatian_ci", false},
    {28, "gbk", "gbk_chinese_ci", false},
    {29, "cp1257", "cp1257_lithuanian_ci", false},
    {30, "latin5", "latin5_turkish_ci", true},
    {31, "latin1", "latin1_german2_ci", false},
    {32, "armscii8", "armscii8_general_ci", true},
    {33, "utf8", "utf8_general_ci", false},
    {34, "cp1250", "cp1250_czech_cs", false},
    {35, "ucs2", "ucs2_general_ci", true},
    {36, "cp866", "cp866_general_ci", true},
    {37, "keybcs2", "keybcs2_general_ci", true},
    {38, "macce", "macce_general_ci", true},
    {39, "macroman", "macroman_general_ci", true},
    {40, "cp852", "cp852_general_ci", true},
    {41, "latin7", "latin7_general_ci", true},
    {42, "latin7", "latin7_general_cs", false},
    {43, "macce", "macce_bin", false},
    {44, "cp1250", "cp1250_croatian_ci", false},
    {45, "utf8mb4", "utf8mb4_general_ci", false},
    {46, "utf8mb4", "utf8mb4_bin", true},
    {47, "latin1", "latin1_bin", true},
    {48, "latin1", "latin1_general_ci", false},
    {49, "latin1", "latin1_general_cs", false},
    {50, "cp1251", "cp1251_bin", false},
    {51, "cp1251", "cp1251_general_ci", true},
    {52, "cp1251", "cp1251_general_cs", false},
    {53, "macroman", "macroman_bin", false},
    {54, "utf16", "utf16_general_ci", true},
    {55, "utf16", "utf16_bin", false},
    {56, "utf16le", "utf16le_general_ci", true},
    {57, "cp1256", "cp1256_general_ci", true},
    {58, "cp1257", "cp1257_bin", false},
    {59, "cp1257", "cp1257_general_ci", true},
    {60, "utf32", "utf32_general_ci", true},
    {61, "utf32", "utf32_bin", false},
    {62, "utf16le", "utf16le_bin", false},
    {63, "binary", "binary", true},
    {64, "armscii8", "armscii8_bin", false},
    {65, "ascii", "ascii_bin", true},
    {66, "cp1250", "cp1250_bin", false},
    {67, "cp1256", "cp1256_bin", false},
    {68, "cp866", "cp866_bin", false},
    {69, "dec8", "dec8_bin", false},
    {70, "greek", "greek_bin", false},
    {71, "hebrew", "hebrew_bin", false},
    {72, "hp8", "hp8_bin", false},
    {73, "keybcs2", "keybcs2_bin", false},
    {74, "koi8r", "koi8r_bin", false},
    {75, "koi8u", "koi8u_bin", false},
    {76, "utf8", "utf8_tolower_ci", false},
    {77, "latin2", "latin2_bin", false},
    {78, "latin5", "latin5_bin", false},
    {79, "latin7", "latin7_bin", false},
    {80, "cp850", "cp850_bin", false},
    {81, "cp852", "cp852_bin", false},
    {82, "swe7", "swe7_bin", false},
    {83, "utf8", "utf8_bin", true},
    {84, "big5", "big5_bin", false},
    {85, "euckr", "euckr_bin", false},
    {86, "gb2312", "gb2312_bin", false},
    {87, "gbk", "gbk_bin", true},
    {88, "sjis", "sjis_bin", false},
    {89, "tis620", "tis620_bin", false},
    {90, "ucs2", "ucs2_bin", false},
    {91, "ujis", "ujis_bin", false},
    {92, "geostd8", "geostd8_general_ci", true},
    {93, "geostd8", "geostd8_bin", false},
    {94, "latin1", "latin1_spanish_ci", false},
    {95, "cp932", "cp932_japanese_ci", true},
    {96, "cp932", "cp932_bin", false},
    {97, "eucjpms", "eucjpms_japanese_ci", true},
    {98, "eucjpms", "eucjpms_bin", false},
    {99, "cp1250", "cp1250_polish_ci", false},
    {101, "utf16", "utf16_unicode_ci", false},
    {102, "utf16", "utf16_icelandic_ci", false},
    {103, "utf16", "utf16_latvian_ci", false},
    {104, "utf16", "utf16_romanian_ci", false},
    {105, "utf16", "utf16_slovenian_ci", false},
    {106, "utf16", "utf16_polish_ci", false},
    {107, "utf16", "utf16_estonian_ci", false},
    {108, "utf16", "utf16_spanish_ci", false},
    {109, "utf16", "utf16_swedish_ci", false},
    {110, "utf16", "utf16_turkish_ci", false},
    {111, "utf16", "utf16_czech_ci", false},
    {112, "utf16", "utf16_danish_ci", false},
    {113, "utf16", "utf16_lithuanian_ci", false},
    {114, "utf16", "utf16_slovak_ci", false},
    {115, "utf16", "utf16_spanish2_ci", false},
    {116, "utf16", "utf16_roman_ci", false},
    {117, "utf16", "utf16_persian_ci", false},
    {118, "utf16", "utf16_esperanto_ci", false},
    {119, "utf16", "utf16_hungarian_ci", false},
    {120, "utf16", "utf16_sinhala_ci", false},
    {121, "utf16", "utf16_german2_ci", false},
    {122, "utf16", "utf16_croatian_ci", false},
    {123, "utf16", "utf16_unicode_520_ci", false},
    {124, "utf16", "utf16_vietnamese_ci", false},
    {128, "ucs2", "ucs2_unicode_ci", false},
    {129, "ucs2", "ucs2_icelandic_ci", false},
    {130, "ucs2", "ucs2_latvian_ci", false},
    {131, "ucs2", "ucs2_romanian_ci", false},
    {132, "ucs2", "ucs2_slovenian_ci", false},
    {133, "ucs2", "ucs2_polish_ci", false},
    {134, "ucs2", "ucs2_estonian_ci", false},
    {135, "ucs2", "ucs2_spanish_ci", false},
    {136, "ucs2", "ucs2_swedish_ci", false},
    {137, "ucs2", "ucs2_turkish_ci", false},
    {138, "ucs2", "ucs2_czech_ci", false},
    {139, "ucs2", "ucs2_danish_ci", false},
    {140, "ucs2", "ucs2_lithuanian_ci", false},
    {141, "ucs2", "ucs2_slovak_ci", false},
    {142, "ucs2", "ucs2_spanish2_ci", false},
    {143, "ucs2", "ucs2_roman_ci", false},
    {144, "ucs2", "ucs2_persian_ci", false},
    {145, "ucs2", "ucs2_esperanto_ci", false},
    {146, "ucs2", "ucs2_hungarian_ci", false},
    {147, "ucs2", "ucs2_sinhala_ci", false},
    {148, "ucs2", "ucs2_german2_ci", false},
    {149, "ucs2", "ucs2_croatian_ci", false},
    {150, "ucs2", "ucs2_unicode_520_ci", false},
    {151, "ucs2", "ucs2_vietnamese_ci", false},
    {159, "ucs2", "ucs2_general_mysql500_ci", false},
    {160, "utf32", "utf32_unicode_ci", false},
    {161, "utf32", "utf32_icelandic_ci", false},
    {162, "utf32", "utf32_latvian_ci", false},
    {163, "utf32", "utf32_romanian_ci", false},
    {164, "utf32", "utf32_slovenian_ci", false},
    {165, "utf32", "utf32_polish_ci", false},
    {166, "utf32", "utf32_estonian_ci", false},
    {167, "utf32", "utf32_spanish_ci", false},
    {168, "utf32", "utf32_swedish_ci", false},
    {169, "utf32", "utf32_turkish_ci", false},
    {170, "utf32", "utf32_czech_ci", false},
    {171, "utf32", "utf32_danish_ci", false},
    {172, "utf32", "utf32_lithuanian_ci", false},
    {173, "utf32", "utf32_slovak_ci", false},
    {174, "utf32", "utf32_spanish2_ci", false},
    {175, "utf32", "utf32_roman_ci", false},
    {176, "utf32", "utf32_persian_ci", false},
    {177, "utf32", "utf32_esperanto_ci", false},
    {178, "utf32", "utf32_hungarian_ci", false},
    {179, "utf32", "utf32_sinhala_ci", false},
    {180, "utf32", "utf32_german2_ci", false},
    {181, "utf32", "utf32_croatian_ci", false},
    {182, "utf32", "utf32_unicode_520_ci", false},
    {183, "utf32", "utf32_vietnamese_ci", false},
    {192, "utf8", "utf8_unicode_ci", false},
    {193, "utf8", "utf8_icelandic_ci", false},
    {194, "utf8", "utf8_latvian_ci", false},
    {195, "utf8", "utf8_romanian_ci", false},
    {196, "utf8", "utf8_slovenian_ci", false},
    {197, "utf8", "utf8_polish_ci", false},
    {198, "utf8", "utf8_estonian_ci", false},
    {199, "utf8", "utf8_spanish_ci", false},
    {200, "utf8", "utf8_swedish_ci", false},
    {201, "utf8", "utf8_turkish_ci", false},
    {202, "utf8", "utf8_czech_ci", false},
    {203, "utf8", "utf8_danish_ci", false},
    {204, "utf8", "utf8_lithuanian_ci", false},
    {205, "utf8", "utf8_slovak_ci", false},
    {206, "utf8", "utf8_spanish2_ci", false},
    {207, "utf8", "utf8_roman_ci", false},
    {208, "utf8", "utf8_persian_ci", false},
    {209, "utf8", "utf8_esperanto_ci", false},
    {210, "utf8", "utf8_hungarian_ci", false},
    {211, "utf8", "utf8_sinhala_ci", false},
    {212, "utf8", "utf8_german2_ci", false},
    {213, "utf8", "utf8_croatian_ci", false},
    {214, "utf8", "utf8_unicode_520_ci", false},
    {215, "utf8", "utf8_vietnamese_ci", false},
    {223, "utf8", "utf8_general_mysql500_ci", false},
    {224, "utf8mb4", "utf8mb4_unicode_ci", false},
    {225, "utf8mb4", "utf8mb4_icelandic_ci", false},
    {226, "utf8mb4", "utf8mb4_latvian_ci", false},
    {227, "utf8mb4", "utf8mb4_romanian_ci", false},
    {228, "utf8mb4", "utf8mb4_slovenian_ci", false},
    {229, "utf8mb4", "utf8mb4_polish_ci", false},
    {230, "utf8mb4", "utf8mb4_estonian_ci", false},
    {231, "utf8mb4", "utf8mb4_spanish_ci", false},
    {232, "utf8mb4", "utf8mb4_swedish_ci", false},
    {233, "utf8mb4", "utf8mb4_turkish_ci", false},
    {234, "utf8mb4", "utf8mb4_czech_ci", false},
    {235, "utf8mb4", "utf8mb4_danish_ci", false},
    {236, "utf8mb4", "utf8mb4_lithuanian_ci", false},
    {237, "utf8mb4", "utf8mb4_slovak_ci", false},
    {238, "utf8mb4", "utf8mb4_spanish2_ci", false},
    {239, "utf8mb4", "utf8mb4_roman_ci", false},
    {240, "utf8mb4", "utf8mb4_persian_ci", false},
    {241, "utf8mb4", "utf8mb4_esperanto_ci", false},
    {242, "utf8mb4", "utf8mb4_hungarian_ci", false},
    {243, "utf8mb4", "utf8mb4_sinhala_ci", false},
    {244, "utf8mb4", "utf8mb4_german2_ci", false},
    {245, "utf8mb4", "utf8mb4_croatian_ci", false},
    {246, "utf8mb4", "utf8mb4_unicode_520_ci", false},
    {247, "utf8mb4", "utf8mb4_vietnamese_ci", false},
    {248, "gb18030", "gb18030_chinese_ci", false},
    {249, "gb18030", "gb18030_bin", true},
    {250, "gb18030", "gb18030_unicode_520_ci", false},
    {255, "utf8mb4", "utf8mb4_0900_ai_ci", false},
    {256, "utf8mb4", "utf8mb4_de_pb_0900_ai_ci", false},
    {257, "utf8mb4", "utf8mb4_is_0900_ai_ci", false},
    {258, "utf8mb4", "utf8mb4_lv_0900_ai_ci", false},
    {259, "utf8mb4", "utf8mb4_ro_0900_ai_ci", false},
    {260, "utf8mb4", "utf8mb4_sl_0900_ai_ci", false},
    {261, "utf8mb4", "utf8mb4_pl_0900_ai_ci", false},
    {262, "utf8mb4", "utf8mb4_et_0900_ai_ci", false},
    {263, "utf8mb4", "utf8mb4_es_0900_ai_ci", false},
    {264, "utf8mb4", "utf8mb4_sv_0900_ai_ci", false},
    {265, "utf8mb4", "utf8mb4_tr_0900_ai_ci", false},
    {266, "utf8mb4", "utf8mb4_cs_0900_ai_ci", false},
    {267, "utf8mb4", "utf8mb4_da_0900_ai_ci", false},
    {268, "utf8mb4", "utf8mb4_lt_0900_ai_ci", false},
    {269, "utf8mb4", "utf8mb4_sk_0900_ai_ci", false},
    {270, "utf8mb4", "utf8mb4_es_trad_0900_ai_ci", false},
    {271, "utf8mb4", "utf8mb4_la_0900_ai_ci", false},
    {273, "utf8mb4", "utf8mb4_eo_0900_ai_ci", false},
    {274, "utf8mb4", "utf8mb4_hu_0900_ai_ci", false},
    {275, "utf8mb4", "utf8mb4_hr_0900_ai_ci", false},
    {277, "utf8mb4", "utf8mb4_vi_0900_ai_ci", false},
    {278, "utf8mb4", "utf8mb4_0900_as_cs", false},
    {279, "utf8mb4", "utf8mb4_de_pb_0900_as_cs", false},
    {280, "utf8mb4", "utf8mb4_is_0900_as_cs", false},
    {281, "utf8mb4", "utf8mb4_lv_0900_as_cs", false},
    {282, "utf8mb4", "utf8mb4_ro_0900_as_cs", false},
    {283, "utf8mb4", "utf8mb4_sl_0900_as_cs", false},
    {284, "utf8mb4", "utf8mb4_pl_0900_as_cs", false},
    {285, "utf8mb4", "utf8mb4_et_0900_as_cs", false},
    {286, "utf8mb4", "utf8mb4_es_0900_as_cs", false},
    {287, "utf8mb4", "utf8mb4_sv_0900_as_cs", false},
    {288, "utf8mb4", "utf8mb4_tr_0900_as_cs", false},
    {289, "utf8mb4", "utf8mb4_cs_0900_as_cs", false},
    {290, "utf8mb4", "utf8mb4_da_0900_as_cs", false},
    {291, "utf8mb4", "utf8mb4_lt_0900_as_cs", false},
    {292, "utf8mb4", "utf8mb4_sk_0900_as_cs", false},
    {293, "utf8mb4", "utf8mb4_es_trad_0900_as_cs", false},
    {294, "utf8mb4", "utf8mb4_la_0900_as_cs", false},
    {296, "utf8mb4", "utf8mb4_eo_0900_as_cs", false},
    {297, "utf8mb4", "utf8mb4_hu_0900_as_cs", false},
    {298, "utf8mb4", "utf8mb4_hr_0900_as_cs", false},
    {300, "utf8mb4", "utf8mb4_vi_0900_as_cs", false},
    {303, "utf8mb4", "utf8mb4_ja_0900_as_cs", false},
    {304, "utf8mb4", "utf8mb4_ja_0900_as_cs_ks", false},
    {305, "utf8mb4", "utf8mb4_0900_as_ci", false},
    {306, "utf8mb4", "utf8mb4_ru_0900_ai_ci", false},
    {307, "utf8mb4", "utf8mb4_ru_0900_as_cs", false},
    {308, "utf8mb4", "utf8mb4_zh_0900_as_cs", false},
    {309, "utf8mb4", "utf8mb4_0900_bin", false},
}};

// One supported charset as written in the source; Tables turns it into a Charset and adds the
// collations found in the list.
struct CharsetRow {
  std::string_view name;
  // Written out here instead of being taken from the IsDefault marks, so the two must be kept in
  // step: the name has to be a collation of this charset, and the one the list marks.
  std::string_view defaultCollation;
  std::string_view desc;
  // The most bytes one character can take: 3 for utf8, 4 for utf8mb4.
  int64_t maxlen;
};

// Names must be in lower case, because lookups search with lower-cased text. A charset belongs in
// this table or in kUnsupported, not in both: GetCharsetInfo looks here first, so a second entry
// there would be hidden.
constexpr CharsetRow kSupported[] = {
    {"utf8", "utf8_bin", "UTF-8 Unicode", 3},
    {"utf8mb4", "utf8mb4_bin", "UTF-8 Unicode", 4},
    {"ascii", "ascii_bin", "US ASCII", 1},
    {"latin1", "latin1_bin", "Latin1", 1},
    {"binary", "binary", "binary", 1},
    {"gbk", "gbk_bin", "Chinese Internal Code Specification", 2},
};

// Known but unsupported; the default collation is the one the list marks.
struct UnsupportedRow {
  std::string_view name;
  int64_t maxlen;
};

// Not every charset of the collation list has a row in one of the two tables: dec8, euckr and
// eucjpms are in neither. GetCharsetInfo therefore calls them unknown, not unsupported, though
// their collations can still be found by name.
constexpr UnsupportedRow kUnsupported[] = {
    {"armscii8", 1}, {"big5", 2},   {"cp1250", 1}, {"cp1251", 1}, {"cp1256", 1},  {"cp1257", 1},
    {"cp850", 1},    {"cp852", 1},  {"cp866", 1},  {"cp932", 2},  {"gb18030", 4}, {"gb2312", 2},
    {"geostd8", 1},  {"greek", 1},  {"hebrew", 1}, {"hp8", 1},    {"keybcs2", 1}, {"koi8r", 1},
    {"koi8u", 1},    {"latin2", 1}, {"latin5", 1}, {"latin7", 1}, {"macce", 1},   {"macroman", 1},
    {"sjis", 2},     {"swe7", 1},   {"tis620", 1}, {"ucs2", 2},   {"ujis", 3},    {"utf16", 4},
    {"utf16le", 4},  {"utf32", 4},
};

// The lookup maps over the constant lists. The keys are views of string literals and the collation
// pointers refer to elements of the static array, so nothing here owns text or collation records,
// and nothing can dangle while the program runs.
struct Tables {
  CharsetMap supported;
  CharsetMap unsupported;
  // Covers the whole collation list, including collations of unsupported charsets. The keys are
  // the lower-case names of the list, so a search must lower-case its text first.
  std::unordered_map<std::string_view, const Collation*> collationsNameMap;

  Tables() {
    // The charsets go in before the collations, because the last loop attaches each collation to a
    // charset record that must already exist.
    for (const auto& r : kSupported) {
      supported.emplace(r.name, Charset{r.name, r.defaultCollation, {}, r.desc, r.maxlen});
    }
    for (const auto& r : kUnsupported) {
      std::string_view def;
      // Scans the full list for the marked collation of this charset; for big5 that is
      // big5_chinese_ci. If two were marked the later one would win, and with none the default
      // would stay empty. The cost is 32 times 272 steps, paid once.
      for (const auto& c : collations) {
        if (c.CharsetName == r.name && c.IsDefault) def = c.Name;
      }
      // Unsupported charsets get an empty description, as their rows carry none.
      unsupported.emplace(r.name, Charset{r.name, def, {}, {}, r.maxlen});
    }
    collationsNameMap.reserve(collations.size());
    // The loop variable must stay a reference: its address is stored, and the address of a copy
    // would dangle after the iteration.
    for (const auto& c : collations) {
      collationsNameMap.emplace(c.Name, &c);
      // A charset is in at most one of the two maps, so a collation is attached once or, as with
      // dec8_bin, not at all. Both maps share the same record pointer with the name map, so a
      // collation compares equal by address whichever way it was reached.
      if (auto it = supported.find(c.CharsetName); it != supported.end()) {
        it->second.Collations.emplace(c.Name, &c);
      }
      if (auto it = unsupported.find(c.CharsetName); it != unsupported.end()) {
        it->second.Collations.emplace(c.Name, &c);
      }
    }
  }
};

// The function-local static is built on the first call, and the language makes that safe when
// several threads arrive together. Static initializers in other source files may therefore call
// the lookups before this file's own globals are set up.
const Tables& tables() {
  static const Tables t;
  return t;
}

// Built at load, before the first request.
[[maybe_unused]] const Tables& kLoaded = tables();

}  // namespace

namespace {

// Also reachable from other packages' load-time code, whatever the order.
const errors::Error& unknownCollation() {
  // Held in a function-local static for the same reason as the tables: GetCollationByName may run
  // during load, before the namespace-level ErrUnknownCollation has been initialized.
  static const errors::Error e = terror::ClassDDL.NewStd(dbbase::ErrUnknownCollation);
  return e;
}

}  // namespace

// A copy of the local static for callers that want to name the error. The header's extern
// declaration gives these constants external linkage, which a const at namespace level would not
// have by itself.
const errors::Error ErrUnknownCollation = unknownCollation();
const errors::Error ErrCollationCharsetMismatch =
    terror::ClassDDL.NewStd(dbbase::ErrCollationCharsetMismatch);

const CharsetMap& CharacterSetInfos() { return tables().supported; }

const CharsetMap& UnsupportedCharsets() { return tables().unsupported; }

// The span covers the static array itself, so its elements are the very records that
// GetCollationByName points to.
std::span<const Collation> CollationList() { return collations; }

// A non-null record does not mean success, since an unsupported charset comes back with both a
// record and an error. Callers that need a usable charset must test the error, not the pointer.
std::pair<const Charset*, quorin::Error> GetCharsetInfo(std::string_view cs) {
  std::string lower = ToLowerText(cs);
  // The alias has to be resolved before the search, as no table has a row named utf8mb3. The
  // comparison uses the lower-cased text, so UTF8MB3 works too.
  if (lower == "utf8mb3") {
    lower = "utf8";
    cs = "utf8";
  }
  const Tables& t = tables();
  if (auto it = t.supported.find(lower); it != t.supported.end()) return {&it->second, nullptr};
  if (auto it = t.unsupported.find(lower); it != t.unsupported.end()) {
    // The message keeps the caller's spelling while the record has the table's: Cp1250 yields the
    // record cp1250 and a text ending in Cp1250.
    return {&it->second, errors::Errorf("不支持字符集 %s", cs)};
  }
  return {nullptr, errors::Errorf("未知字符集 %s", cs)};
}

std::pair<std::string_view, quorin::Error> GetDefaultCollationLegacy(std::string_view charset) {
  std::string lower = ToLowerText(charset);
  // The list is checked against the name as given, before GetCharsetInfo can resolve an alias or
  // accept more charsets. So gbk and utf8mb3 are refused here, while GetDefaultCollation answers
  // gbk_bin and utf8_bin for them.
  if (lower == "utf8" || lower == "ascii" || lower == "binary" || lower == "latin1" ||
      lower == "utf8mb4") {
    // Each of the five names has a row in kSupported, so the record is present whenever the error
    // is empty.
    auto [cs, err] = GetCharsetInfo(charset);
    if (err) return {{}, err};
    return {cs->DefaultCollation, nullptr};
  }
  // The same text is used for a charset that is supported elsewhere, such as gbk, and for one that
  // is not known at all.
  return {{}, errors::Errorf("未知字符集 %s", charset)};
}

std::pair<std::string_view, quorin::Error> GetDefaultCollation(std::string_view charset) {
  auto [cs, err] = GetCharsetInfo(charset);
  // For an unsupported charset the record is dropped here and only the error passed on: big5 gives
  // an empty name, although its record does hold big5_chinese_ci as default. A caller that wants
  // it must go through UnsupportedCharsets or GetCharsetInfo.
  if (err) return {{}, err};
  return {cs->DefaultCollation, nullptr};
}

// Finding a collation says nothing about its charset being supported: big5_chinese_ci is found
// without error. A caller that cares must also look up the record's CharsetName.
std::pair<const Collation*, quorin::Error> GetCollationByName(std::string_view name) {
  std::string lower = ToLowerText(name);
  // Only the _bin name has an alias. Other utf8mb3 names are searched as they stand and not found,
  // so utf8mb3_general_ci is an error even though utf8_general_ci exists.
  if (lower == "utf8mb3_bin") lower = "utf8_bin";
  const Tables& t = tables();
  if (auto it = t.collationsNameMap.find(lower); it != t.collationsNameMap.end()) {
    return {it->second, nullptr};
  }
  // Uses the accessor, not the global, so that it also works during load. The error carries the
  // name in the caller's spelling, not the lower-cased one, and is made from the shared template,
  // which keeps its empty arguments.
  return {nullptr, unknownCollation().GenWithStackByArgs({name})};
}

}  // namespace quorin::common::charset
