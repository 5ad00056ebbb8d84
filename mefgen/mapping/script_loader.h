// Choosing and loading mapping scripts ("MEF2020\" + name + ".hss"): the
// script of the document being written, or a script named by an include.
#ifndef MEFGEN_MAPPING_SCRIPT_LOADER_H_
#define MEFGEN_MAPPING_SCRIPT_LOADER_H_

#include <string>
#include <string_view>
#include <vector>

#include "mefgen/common/script_text.h"

namespace mefgen {

class ByteSource;
class FileSource;
class ScriptLines;
class ScriptText;
struct RunContext;

// Loads the script of the current DocTable row: a statement's record id, or
// the document's own name. Empties every script line first.
void SelectScript(RunContext& ctx);

// The script of DocTable row r: a statement's record id, or the document's
// own name.
std::string ScriptNameOf(const RunContext& ctx, long r);

// The scripts of the documents in the order they are written.
std::vector<std::string> DocumentScriptNames(const RunContext& ctx);

// Reads the script file of that name into `text` (empty) whole, up to its
// end line; false when it is missing, cannot be read, or has no end line
// within its first 601 lines. It touches nothing but the file, `file`,
// through which it reads (a source used again from script to script keeps
// its room for the bytes), and `text`, so it may run on another thread.
bool ReadWholeScript(const std::string& script_name, FileSource& file, ScriptText& text);

// Reads the script named by ScriptName over the loaded lines, up to its end
// line "&f". A missing script and one without an end line within its first
// 601 lines end the run.
void LoadScript(RunContext& ctx);

// The same over emptied lines: every line past the end line is empty after
// it, as if every line had been emptied first.
void LoadScriptOverEmptyLines(RunContext& ctx);

// "MEF2020\" + name + ".hss".
std::string ScriptPath(const std::string& script_name);

// The file name of a script: name + ".hss".
std::string ScriptFileName(std::string_view script_name);

// Reads a script's bytes from its first line into lines 0 on, up to its end
// line "&f", at most 601 lines, and sets LastScriptLine: the line before the
// end line, or kMaxHss when none came. Past the end of the file every line
// reads as empty; lines past the end line keep what they held.
void ReadScriptLines(ByteSource& source, ScriptLines& script);

// Reads a script's bytes from its first line into `text`, up to and with its
// end line, at most 601 lines; false when no end line came among them.
bool ReadScriptText(ByteSource& source, ScriptText& text);

// The refusal of a script without an end line within its first 601 lines:
// the name from line 0, then " exceeds maxhss ( 600 )!".
std::string ExceedsMaxhssMessage(const ScriptLines& script);

}  // namespace mefgen

#endif  // MEFGEN_MAPPING_SCRIPT_LOADER_H_
