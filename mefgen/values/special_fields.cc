// Special-case conversions of statement fields (see special_fields.h). Each
// case is one small rule; the table at the end lists the rules in the order
// they are tried, each with the record ids and element names it is for.
#include "mefgen/values/special_fields.h"

#include <array>
#include <span>

#include "mefgen/common/header_fields.h"
#include "mefgen/common/run_context.h"
#include "mefgen/common/statement_shape.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/values/clean_value.h"
#include "mefgen/values/statements.h"
#include "mefgen/values/value_spec.h"

namespace mefgen {

namespace {

// The field being converted. `element` is the element-name line as the call
// found it; renaming rewrites the script line, not this copy.
struct SpecialField {
  RunContext& ctx;
  long entry;
  long dataSlot;
  std::string element;
  std::string& value;  // the current value
};

void Rename(SpecialField& f, std::string_view name) {
  f.ctx.script.Rewrite(f.entry, std::string(name));
}

// The host prints short labels for the kinds of miscellaneous deduction;
// the schema wants its own wording.
struct Respelling {
  std::string_view printed;
  std::string_view schema;
};

// clang-format off
constexpr Respelling kDeductionTypes[] = {
    {"Allowed gambling losses",  "GAMBLING LOSSES"},
    {"Disableds expense 2106",   "IMPAIRMENT-RELATED WORK EXPENSES"},
    {"Form 4684 lines 32 38b",   "CASUALTY AND THEFT LOSS"},
    {"Form 4797 line 18a",       "CASUALTY AND THEFT LOSS"},
    {"Net qlfd disaster loss",   "NET QUALIFIED DISASTER LOSS"},
    {"Stddedclaimed with above", "STANDARD DEDUCTION CLAIMED WITH QUALIFIED DISASTER LOSS"},
};
// clang-format on

void SpellDeductionType(SpecialField& f) {
  for (const Respelling& r : kDeductionTypes) {
    if (f.value == r.printed) {
      f.value = r.schema;
      return;
    }
  }
}

// Other income, adjustments and taxes: a known literal goes under the code
// element, any other text under the text element.
void CodeOtherIncome(SpecialField& f) {
  UpcaseValue(f.value);
  ChooseCodeElement(f.ctx, f.entry, OtherIncomeLiterals, "OtherIncomeLitCd", "OtherIncomeCodeTxt");
}

void CodeOtherAdjustment(SpecialField& f) {
  UpcaseValue(f.value);
  ChooseCodeElement(f.ctx, f.entry, OtherAdjustmentsLiterals, "OtherAdjustmentsLitCd",
                    "OtherAdjustmentsCodeTxt");
}

void CodeOtherTax(SpecialField& f) {
  UpcaseValue(f.value);
  // A line label (8a or 8b and a blank) printed ahead of the code.
  if (StartsWith(f.value, "8A") || StartsWith(f.value, "8B")) f.value = Mid(f.value, 4);
  ChooseCodeElement(f.ctx, f.entry, OtherTaxLiterals, "OtherTaxLitCd", "OtherTaxTxt");
}

// Rental real estate (Schedule E), property type. The type is printed as a
// code 1 to 8; the schema wants its name, and the property's own
// description (the entry that follows) only for the type OTHER. For any
// other type the description is blanked on the data line, so the field
// writer finds nothing there.
constexpr long kOtherPropertyType = 8;
constexpr long kDescriptionWidth = 20;

void NameRentalPropertyType(SpecialField& f) {
  const float code = ReadNumber(f.value);
  if (code < 1 || code > static_cast<float>(RentalPropertyTypes.size())) {
    f.value.clear();
    return;
  }
  const long type = static_cast<long>(code);  // a fractional code names its whole part
  std::string type_name(RentalPropertyTypes[type - 1]);

  const long description = f.entry + kStatementEntryLines;
  ExtractColumns(f.ctx, description, f.ctx.printLines.Line(f.dataSlot));
  const bool described = !f.value.empty();
  f.value = std::move(type_name);

  if (described && type != kOtherPropertyType) {
    long first = DataAreaCharacter(ReadNumber(f.ctx.script.Line(description + 1)));
    f.ctx.printLines.Overwrite(f.dataSlot, first, std::string(kDescriptionWidth, ' '));
  }
}

// Rental real estate, other expenses. Each amount is preceded by a Desc
// element: the description on line 570 of the first Schedule E, or
// "All other".
constexpr float kOtherExpenseLine = 570;
constexpr const char* kOtherExpenseDefault = "All other";

void DescribeOtherExpense(SpecialField& f) {
  if (f.value.empty()) return;
  RunContext& ctx = f.ctx;
  const DocRow* row = ctx.docTable.Find(ctx.docTable.FirstRowNamed("SCHE"));
  if (row == nullptr) return;
  std::string description;
  long slot = ctx.fieldIndex.FindFieldLine(ctx.printLines, row->firstLine, row->lastLine,
                                           kOtherExpenseLine);
  if (slot >= 0) description = Mid(ctx.printLines.Line(slot), 6);
  CleanValue(description);
  if (ctx.trace != nullptr) {
    ctx.trace->FieldLookedUp(
        {f.entry, kOtherExpenseLine, row->firstLine, row->lastLine, slot, 6, description});
  }
  // A line 570 left blank describes nothing; an empty Desc is no description.
  if (description.empty()) description = kOtherExpenseDefault;
  ctx.xml.WriteLine("<Desc>" + description + "</Desc>");
}

void ConvertRentalField(SpecialField& f) {
  if (f.element == "PropertyDesc") {
    NameRentalPropertyType(f);
  } else {
    DescribeOtherExpense(f);
  }
}

// Depreciation methods: S/L for straight line, and method and convention
// joined by a dash (200DB-HY).
void SpellDepreciationMethod(SpecialField& f) {
  if (StartsWith(f.value, "SL") || StartsWith(f.value, "sl")) f.value = "S/L" + Mid(f.value, 3);
  if (f.element == "DeprecMthdAndConventionTypeCd" && f.value.size() > 4) {
    f.value[f.value.size() - 3] = '-';
  }
}

// A date of a sale may be printed as a word (INHERITED,
// VARIOUS); the schema has an element for the word beside the date. Every
// new name begins like one of its own prefixes, so the next data line
// decides afresh.
struct DateElement {
  std::array<std::string_view, 2> prefixes;  // the first five characters of the name
  std::string_view word;
  std::string_view date;
};

// clang-format off
constexpr DateElement kAssetSaleDates[] = {
    {{"Acqui", "DateA"}, "DateAcquiredInheritedCd", "AcquiredDt"},
    {{"SoldO", "DateS"}, "SoldOrDisposedCd",        "SoldOrDisposedDt"},
};
// clang-format on

// clang-format off
constexpr DateElement kBusinessSaleDates[] = {
    {{"Acqui", "DateA"}, "DateAcquiredInheritedCd", "AcquiredDt"},
    {{"SoldD", "Vario"}, "VariousCd",               "SoldDt"},
};
// clang-format on

void NameDateElement(SpecialField& f, std::span<const DateElement> elements) {
  if (f.value.empty()) return;
  const bool word = CharCode(f.value, 1) > 64;
  const std::string start = Left(f.element, 5);
  for (const DateElement& e : elements) {
    if (start == e.prefixes[0] || start == e.prefixes[1]) {
      Rename(f, word ? e.word : e.date);
      return;
    }
  }
}

void NameAssetSaleDate(SpecialField& f) { NameDateElement(f, kAssetSaleDates); }
void NameBusinessSaleDate(SpecialField& f) { NameDateElement(f, kBusinessSaleDates); }

// Care providers (Form 2441): the check marks become codes, and
// once a provider is marked "see W-2" an empty amount paid is written as 0.
// The mark holds for later providers, also in the next such statement,
// until another SeeW2Cd field changes it.
void CodeCareProvider(SpecialField& f) {
  const bool marked = f.value == "X";
  if (f.element == "SeeW2Cd") {
    f.value = marked ? "SEEW2" : "";
    f.ctx.seeW2Flag = marked ? 1 : 0;
  } else if (f.element == "TaxExemptCd") {
    f.value = marked ? "TAXEXEMPT" : "";
  } else if (f.element == "LivingAbroadFrgnCareProviderCd") {
    f.value = marked ? "LAFCP" : "";
  }
  if (f.ctx.seeW2Flag == 1 && f.element == "PaidAmt" && f.value.empty()) f.value = "0";
}

// A dependent or qualifying person who died is printed with
// the word DIED in place of the SSN; the schema has an element for it.
void NameDiedPerson(SpecialField& f, std::string_view ssn_element) {
  if (f.element != ssn_element && f.element != "DiedLiteralCd") return;
  UpcaseValue(f.value);
  Rename(f, f.value == "DIED" ? "DiedLiteralCd" : ssn_element);
}

void NameDependentDied(SpecialField& f) { NameDiedPerson(f, "DependentSSN"); }
void NameQualifyingPersonDied(SpecialField& f) { NameDiedPerson(f, "QualifyingPersonSSN"); }

// Property descriptions of these statements refer to the first
// STM164 statement; with one, the element is written here with the
// reference and the field writer writes nothing more.
void ReferToPropertyStatement(SpecialField& f) {
  if (f.element != "PropertyDescription" || f.value.empty()) return;
  RunContext& ctx = f.ctx;
  const DocRow* row =
      ctx.docTable.Find(ctx.docTable.FirstRowWithRecordId("STM164", ctx.printLines));
  if (row == nullptr) return;
  ctx.xml.WriteLine("<" + f.element + " referenceDocumentId=\"" + NumberText(row->docNumber) +
                    "\">" + f.value + "</" + f.element + ">");
  f.value.clear();
}

// Relationship codes are upper-case words in the schema.
void UpcaseShipCode(SpecialField& f) { UpcaseValue(f.value); }

// Month numbers have two digits.
void PadMonthNumber(SpecialField& f) {
  if (f.value.size() == 1) f.value = "0" + f.value;
}

// Tips received are reported, as 0 when none were printed.
void ZeroEmptyTips(SpecialField& f) {
  if (StartsWith(f.element, "TotalTipsR") && f.value.empty()) f.value = "0";
}

// Alimony recipients: the SSN without its dashes, the agreement
// date year first.
bool IsMonthDayYear(std::string_view value) {
  if (value.size() != 10) return false;
  for (long i = 1; i <= 10; ++i) {
    const bool digit = CharCode(value, i) >= '0' && CharCode(value, i) <= '9';
    if (digit != (i != 3 && i != 6)) return false;
  }
  return true;
}

void ConvertAlimonyRecipient(SpecialField& f) {
  std::string& v = f.value;
  if (f.element == "RecipientSSN") {
    if (CharCode(v, 11) > 47) v = Left(v, 3) + Mid(v, 5, 2) + Right(v, 4);
  } else if (f.element == "DivorceOrSeparationAgreementDt") {
    // Anything but a printed MM/DD/YYYY date is left as it is.
    if (IsMonthDayYear(v)) v = Right(v, 4) + "-" + Left(v, 2) + "-" + Mid(v, 4, 2);
  }
}

// When a rule applies: the record id is one of `ids` or lies between `from`
// and `to` (byte-wise, both included), and the whole element-name line is
// one of `names` or ends in `suffix`. A part left out asks nothing.
using Names = std::array<std::string_view, 3>;

struct Trigger {
  Names ids = {};
  std::string_view from = {};
  std::string_view to = {};
  Names names = {};
  std::string_view suffix = {};
};

struct SpecialRule {
  void (*apply)(SpecialField&);
  Trigger when;
};

// The rules in the order they are tried; the first whose trigger holds is
// the only one applied. A rule on record ids alone takes every field of
// those statements, so no later rule sees them.
// clang-format off
constexpr SpecialRule kSpecialRules[] = {
    {SpellDeductionType,       {.names = {"MiscellaneousDeductionTypeDesc"}}},
    {CodeOtherIncome,          {.names = {"OtherIncomeLitCd", "OtherIncomeCodeTxt"}}},
    {CodeOtherAdjustment,      {.names = {"OtherAdjustmentsLitCd", "OtherAdjustmentsCodeTxt"}}},
    {ConvertRentalField,       {.ids = {"STM038"}, .names = {"PropertyDesc", "Amt"}}},
    {SpellDepreciationMethod,  {.names = {"DepreciationMethodCd", "DepreciationMethod",
                                          "DeprecMthdAndConventionTypeCd"}}},
    {NameAssetSaleDate,        {.from = "STM244", .to = "STM249"}},
    {NameBusinessSaleDate,     {.from = "STM139", .to = "STM141"}},
    {CodeCareProvider,         {.ids = {"STM072"}}},
    {NameDependentDied,        {.ids = {"STM002"}}},
    {NameQualifyingPersonDied, {.ids = {"STM073"}}},
    {CodeOtherTax,             {.names = {"OtherTaxLitCd", "OtherTaxTxt"}}},
    {ReferToPropertyStatement, {.ids = {"STM165", "STM167"}}},
    {UpcaseShipCode,           {.suffix = "shipCd"}},
    {PadMonthNumber,           {.suffix = "MonthNumberCd"}},
    {ZeroEmptyTips,            {.ids = {"STM110"}}},
    {ConvertAlimonyRecipient,  {.ids = {"STM007"}}},
};
// clang-format on

// Whether `text` ends in the non-empty `tail`. The last characters are
// compared first: record ids of one length and names of statement fields
// mostly differ there, and most of the texts a field is tried against are
// not its own, so most answers come without a comparison of the whole.
[[gnu::always_inline]] inline bool EndsIn(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.back() == tail.back() &&
         text.substr(text.size() - tail.size()) == tail;
}

// Names are given from the first entry on: the first empty one ends them.
// Inlined, as Holds is, into the walk over the constant table of rules.
[[gnu::always_inline]] inline bool OneOf(const Names& names, std::string_view text) {
  if (names[0].empty()) return true;
#pragma GCC unroll 3
  for (std::string_view name : names) {
    if (name.empty()) return false;
    if (text.size() == name.size() && EndsIn(text, name)) return true;
  }
  return false;
}

[[gnu::always_inline]] inline bool Holds(const Trigger& when, std::string_view record_id,
                                         std::string_view element) {
  if (!OneOf(when.ids, record_id) || !OneOf(when.names, element)) return false;
  if (!when.from.empty() && (record_id < when.from || record_id > when.to)) return false;
  return when.suffix.empty() || EndsIn(element, when.suffix);
}

}  // namespace

void UpcaseValue(std::string& value) {
  for (char& c : value) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u > 95) c = static_cast<char>(u - 32);
  }
}

void ChooseCodeElement(RunContext& ctx, long entry, LiteralTable table,
                       std::string_view code_element, std::string_view text_element) {
  const long count = LiteralCount(table);
  ctx.script.Rewrite(entry, std::string(text_element));
  for (long i = 1; i <= count && i < static_cast<long>(table.size()); ++i) {
    if (ctx.state.currentValue == table[i]) {
      ctx.script.Rewrite(entry, std::string(code_element));
      return;
    }
  }
}

void ConvertSpecialField(RunContext& ctx, long entry, long data_slot) {
  // Both views are read only before a rule rewrites a line.
  const std::string_view record_id = CurrentRecordIdView(ctx);
  const std::string_view element = ctx.script.Line(entry);
  // Unrolled, the walk compares with the table's texts as constants.
#pragma GCC unroll 16
  for (const SpecialRule& rule : kSpecialRules) {
    if (!Holds(rule.when, record_id, element)) continue;
    SpecialField field{ctx, entry, data_slot, std::string(element), ctx.state.currentValue};
    rule.apply(field);
    return;
  }
}

}  // namespace mefgen
