// Statement documents: tables of print-data lines whose fields stand at
// fixed positions. Each data line is walked through the statement's script,
// one element per field that has a value, containers around fields.
#ifndef MEFGEN_VALUES_STATEMENTS_H_
#define MEFGEN_VALUES_STATEMENTS_H_

#include <map>
#include <string>

namespace mefgen {

struct RunContext;

// The pieces that the entries of a joined statement gather across its data
// lines, by the script line of each entry.
struct JoinedPieces {
  std::map<long, std::string> text;
  std::map<long, std::string> name;
};

// Writes every data line of the current (statement) document, then puts
// LinePos on LastScriptLine - 1 so that the walk closes the document.
void WriteStatement(RunContext& ctx);

// Writes the entries of the data line in `data_slot`, walking the script
// from line `start`. With `joined`, entries gather their pieces there
// instead of being written.
void WriteStatementRecord(RunContext& ctx, long data_slot, long start, int depth,
                          JoinedPieces* joined = nullptr);

// Writes the gathered entries of a joined statement once each, in script
// order from line `start`, inside the containers that hold them.
void WriteJoinedEntries(RunContext& ctx, long start, const JoinedPieces& joined);

// Whether the current statement joins its data lines ("*1" and more than
// one data line).
bool IsJoinedStatement(const RunContext& ctx);

// Looks ahead from the container start line at `line` for a value on the
// data line; leaves the verdict in the current value and `line` where it
// stopped.
void ProbeStatementContainer(RunContext& ctx, long& line, std::string_view data_line);

// The record id of the current DocTable row (characters 16-21 of its
// header line).
std::string CurrentRecordId(const RunContext& ctx);
// The same, as a view of the header line: it holds until a print-data line
// is next rewritten.
std::string_view CurrentRecordIdView(const RunContext& ctx);

}  // namespace mefgen

#endif  // MEFGEN_VALUES_STATEMENTS_H_
