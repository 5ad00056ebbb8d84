// The spine of one run: start-up, the print-data file named by CURFILE.TXT,
// the document table, the return XML and its finishing.
#ifndef MEFGEN_DRIVER_RUN_SEQUENCE_H_
#define MEFGEN_DRIVER_RUN_SEQUENCE_H_

#include <string>

namespace mefgen {

struct RunContext;

// Runs the whole conversion in the current folder. Ends by returning or by
// throwing RunEnded (error screen, refusal).
void Run(RunContext& ctx);

// Runs the whole conversion and catches its ending: the error screen or a
// refusal, and anything unforeseen (such as memory running out) shown on the
// error screen too, never a crash.
void RunToEnd(RunContext& ctx);

// The start-up and the main sequence up to a complete, ordered DocTable.
void StartRun(RunContext& ctx);
void BuildDocTable(RunContext& ctx);

// XmlPath from the print-data path: its last three characters become
// "XML" and its first six "E-FBAK" (PRDATA\R0001.TXT gives E-FBAK\R0001.XML).
std::string XmlPathFor(const std::string& print_data_path);

// ResultPath from XmlPath: its last three characters become "TXT".
std::string ResultPathFor(const std::string& xml_path);

}  // namespace mefgen

#endif  // MEFGEN_DRIVER_RUN_SEQUENCE_H_
