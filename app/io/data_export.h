#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "velmor_data/memo.h"

namespace velmor::io {

enum class ExportFormat { json, markdown };

// "velmor_<yyyyMMdd_HHmm>.json" or ".md", in the local time of `at`.
std::string exportFileName(const DateTime& at, ExportFormat format);

// Receives the file's bytes piece by piece.
using ExportSink = std::function<void(std::string_view)>;

// The JSON list of memo rows: every element with its ten members in row
// order, two spaces per level, no newline after the final "]". Strings escape
// the quotation mark, the backslash and control characters; a three-byte
// encoded surrogate is written "\udxxx"; any other ill-formed UTF-8 becomes
// U+FFFD. Everything else is written as it is.
void writeJsonExport(const std::vector<Memo>& memos, const ExportSink& sink);
// The Markdown document: "# velmor", then per dot its heading (creation time
// "yyyy-MM-dd HH:mm" and the pin mark), its text as stored and "---".
void writeMarkdownExport(const std::vector<Memo>& memos, const ExportSink& sink);

// The JSON form of one string (with its quotation marks), as above.
void appendJsonString(std::string& out, std::string_view utf8);

// Writes the export into `dir` under `name`: to a temporary name beside it,
// flushed to disk and renamed over the final name (so a reader never sees a
// torn file and a failed write leaves the previous file). Mode 0600. Returns
// the final path; raises std::system_error on failure.
std::string writeExportFile(const std::string& dir, const std::string& name, const std::vector<Memo>& memos,
                            ExportFormat format);

// Files this app leaves in its temporary folder for other programs to read:
// exports ("velmor_*.json", "velmor_*.md"), share images ("velmor_*.png")
// and unfinished export files (".velmor_*.tmp*").
bool isOwnTemporaryExport(std::string_view fileName);
// Deletes the regular files of `dir` named as above whose modification time
// is at least `maxAgeMicros` before `nowMicros`. Never fails; returns how
// many were deleted.
int removeStaleExports(const std::string& dir, std::int64_t nowMicros,
                       std::int64_t maxAgeMicros = 24LL * 3600 * 1000000);

}  // namespace velmor::io
