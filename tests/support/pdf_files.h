// Writing PDF files for tests, by hand, and having qpdf and Poppler judge them.
//
//     const Path file = WritePdf(m_folder / L"a.pdf", {{TextContent("One"), "/Rotate 90"}});

#pragma once

#include "platform/editor/graphics/bitmap.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <vector>

namespace test {

struct FixturePage {
    std::string content = {};
    // Further entries of the page, such as "/Rotate 90 /MediaBox [10 20 310 220]". It inherits a
    // media box of 612 by 792, and resources with the font /F.
    std::string entries = {};
};

struct FixtureExtras {
    std::string catalogEntries = {};
    // Numbered from kFirstExtraObject on.
    std::vector<std::string> objects = {};
};

// The catalog is object 1, the page tree 2, and the pages follow the extra objects.
inline constexpr int kFirstExtraObject = 3;

std::string TextContent(const std::string& text, int x = 72, int y = 700);
std::string StreamObject(const std::string& entries, const std::string& data);
// An RGB picture of noise, which no compression makes smaller: 3 x side x side bytes of data.
std::string NoisePictureObject(int side, unsigned seed);

std::string PdfBytes(const std::vector<FixturePage>& pages, const FixtureExtras& extras = {});
// Returns `file`, as the next three do.
Path WritePdf(const Path& file, const std::vector<FixturePage>& pages,
              const FixtureExtras& extras = {});
// A page for each text.
Path WriteTextPdf(const Path& file, const std::vector<std::string>& texts);
Path RewriteWithQpdf(const Path& file, const std::vector<std::string>& options);
// AES-128, with the owner password "owner". A restriction is an option such as "--annotate=n".
Path EncryptPdf(const Path& file, const std::string& password, const std::string& restriction = {});

// The cross-reference table is pointed at the wrong place, so a reader must rebuild it.
void PointCrossReferencesAstray(const Path& file);

// qpdf opens it and has nothing to warn of.
testing::AssertionResult IsSoundPdf(const Path& file, const std::string& password = {});
// All its objects as qpdf reads them, streams decoded, with single blanks between tokens.
std::string PdfAsText(const Path& file, const std::string& password = {});
// What qpdf tells of the file in JSON, under the given keys such as "pages" or "acroform", with
// the file's objects under "qpdf".
Json::Value QpdfJson(const Path& file, const std::vector<std::string>& keys);
// The object that `value` refers to, where it is a reference such as "3 0 R", out of what
// QpdfJson gave; else `value` itself.
const Json::Value& Resolved(const Json::Value& qpdfJson, const Json::Value& value);
// How often `part` stands in `text`, overlapping ones counted too.
size_t Occurrences(const std::string& text, const std::string& part);
// All the objects in the file, those that nothing refers to any more as well.
size_t ObjectCount(const Path& file);
// The file's images, soft masks among them, also those that nothing refers to any more.
size_t ImageCount(const Path& file);
// The file's forms, also those that nothing refers to any more, whose /Matrix turns by other than
// a quarter turn.
size_t FreelyTurnedForms(const Path& file);
// The text of each page as Poppler reads it, with single blanks between words.
std::vector<std::string> PageTexts(const Path& file, const std::string& password = {});
// The crop box of the page, counted from 0, as Poppler draws it on white.
editor::Bitmap RenderWithPoppler(const Path& file, int pageIndex = 0, int dpi = 72);

// The share of pixels, from 0 to 1, that clearly differ when both are laid on white; 1 when the
// sizes differ.
double DifferingShare(const editor::Bitmap& a, const editor::Bitmap& b);

} // namespace test
