// The literal codes that the e-file schema accepts for other income, other
// adjustments and other taxes, and the names of the rental-property types.
#ifndef MEFGEN_VALUES_LITERAL_TABLES_H_
#define MEFGEN_VALUES_LITERAL_TABLES_H_

#include <span>
#include <string_view>

namespace mefgen {

// A literal-code table: entry 0 holds the number of codes as text ("16"),
// entries 1 to that number the codes, all upper-case.
using LiteralTable = std::span<const std::string_view>;

extern const LiteralTable OtherIncomeLiterals;
extern const LiteralTable OtherAdjustmentsLiterals;
extern const LiteralTable OtherTaxLiterals;

// The names of the rental-property types, by printed type code: entry 0
// names code 1. It has no count; the code is the position.
extern const std::span<const std::string_view> RentalPropertyTypes;

// The number of codes of a literal-code table, read from its entry 0.
long LiteralCount(LiteralTable table);

}  // namespace mefgen

#endif  // MEFGEN_VALUES_LITERAL_TABLES_H_
