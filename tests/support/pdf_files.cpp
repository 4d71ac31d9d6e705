/*
 * Builds small PDF files as text and questions PDF files through command-line tools. PdfBytes
 * numbers the objects, and FileOf lays them out with a cross-reference table. The reading helpers
 * start qpdf or Poppler and search or parse what they print. Run throws when a tool exits with
 * anything but 0, so helpers built on it need a file that the tool takes without complaint;
 * IsSoundPdf and QpdfJson do not go through Run.
 */
#include "tests/support/pdf_files.h"

#include "tests/support/bitmaps.h"
#include "tests/support/encodings.h"
#include "tests/support/native.h"

#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>

namespace test {
namespace {

std::string Run(const std::vector<std::string>& command)
{
    const NativeResult result = RunNative(command);
    if (result.status != 0)
        throw std::runtime_error(command[0] + ": " + result.output);
    return result.output;
}

std::string WithSingleBlanks(const std::string& text)
{
    std::istringstream words(text);
    std::string result;
    for (std::string word; words >> word;)
        result += (result.empty() ? "" : " ") + word;
    return result;
}

// objects[i] becomes object i + 1. The first must be the catalog, because the trailer names 1 0 R
// as the root.
std::string FileOf(const std::vector<std::string>& objects)
{
    std::ostringstream body;
    std::ostringstream table;
    body << "%PDF-1.7\n";
    table << "xref\n0 " << objects.size() + 1 << "\n0000000000 65535 f \n" << std::setfill('0');
    for (size_t i = 0; i < objects.size(); ++i) {
        // A cross-reference entry must be 20 bytes long, hence the ten digits and the blank before
        // the line end. The offset is taken before the object is written: the header has 9 bytes,
        // so object 1 gets 0000000009. setw holds for one value and is set again, while setfill
        // stays.
        table << std::setw(10) << body.tellp() << " 00000 n \n";
        body << i + 1 << " 0 obj\n" << objects[i] << "\nendobj\n";
    }
    table << "trailer\n<< /Size " << objects.size() + 1 << " /Root 1 0 R >>\nstartxref\n"
          << body.tellp() << "\n%%EOF\n";
    return body.str() + table.str();
}

} // namespace

// The text goes into a PDF string as it stands, so a lone bracket or a backslash in it must
// already be escaped.
std::string TextContent(const std::string& text, int x, int y)
{
    return "BT /F 24 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text +
           ") Tj ET\n";
}

std::string StreamObject(const std::string& entries, const std::string& data)
{
    // The length counts the data alone, without the line end before endstream.
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

std::string NoisePictureObject(int side, unsigned seed)
{
    std::string pixels(static_cast<size_t>(side) * side * 3, '\0');
    std::minstd_rand noise(seed);
    for (char& byte : pixels)
        byte = static_cast<char>(noise() >> 8);
    const std::string size = std::to_string(side);
    return StreamObject("/Type /XObject /Subtype /Image /Width " + size + " /Height " + size +
                            " /ColorSpace /DeviceRGB /BitsPerComponent 8",
                        pixels);
}

std::string PdfBytes(const std::vector<FixturePage>& pages, const FixtureExtras& extras)
{
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R " + extras.catalogEntries + " >>", ""};
    objects.insert(objects.end(), extras.objects.begin(), extras.objects.end());
    std::string kids;
    // The contents follow the catalog, the page tree, the extras and the pages. With one extra and
    // two pages, the extra is 3, the pages are 4 and 5, and the first content is 3 + 2 + 1 = 6.
    const size_t firstContent = objects.size() + pages.size() + 1;
    for (size_t i = 0; i < pages.size(); ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /Contents " +
                          std::to_string(firstContent + i) + " 0 R " + pages[i].entries + " >>");
        kids += std::to_string(objects.size()) + " 0 R ";
    }
    for (const FixturePage& page : pages)
        objects.push_back(StreamObject("", page.content));
    // An empty string held the page tree's place until here, where its list of kids is complete.
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) +
                 " /MediaBox [0 0 612 792] /Resources << /Font << /F << /Type /Font "
                 "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>";
    return FileOf(objects);
}

Path WritePdf(const Path& file, const std::vector<FixturePage>& pages, const FixtureExtras& extras)
{
    return WriteBytes(file, PdfBytes(pages, extras));
}

Path WriteTextPdf(const Path& file, const std::vector<std::string>& texts)
{
    std::vector<FixturePage> pages;
    pages.reserve(texts.size());
    for (const std::string& text : texts)
        pages.push_back({TextContent(text)});
    return WritePdf(file, pages);
}

Path RewriteWithQpdf(const Path& file, const std::vector<std::string>& options)
{
    std::vector<std::string> command{"qpdf", NativePath(file), "--replace-input"};
    command.insert(command.end(), options.begin(), options.end());
    Run(command);
    return file;
}

Path EncryptPdf(const Path& file, const std::string& password, const std::string& restriction)
{
    // qpdf takes the user password, the owner password and the key length by position, and --
    // closes the group.
    return RewriteWithQpdf(file, {"--encrypt", password, "owner", "128", "--use-aes=y",
                                  restriction.empty() ? "--print=full" : restriction, "--"});
}

void PointCrossReferencesAstray(const Path& file)
{
    std::string bytes = ReadBytes(file);
    // Readers start from the last startxref, also where updates were appended to the file.
    const size_t at = bytes.rfind("startxref");
    if (at == std::string::npos)
        throw std::runtime_error("no startxref in " + NativePath(file));
    // In a file from PdfBytes, offset 9 is where object 1 begins, not a table.
    bytes.replace(at, std::string::npos, "startxref\n9\n%%EOF\n");
    WriteBytes(file, bytes);
}

testing::AssertionResult IsSoundPdf(const Path& file, const std::string& password)
{
    const NativeResult result =
        RunNative({"qpdf", "--check", "--password=" + password, NativePath(file)});
    return testing::AssertionResult(result.status == 0) << result.output;
}

std::string PdfAsText(const Path& file, const std::string& password)
{
    return WithSingleBlanks(
        Run({"qpdf", "--password=" + password, "--decrypt", "--qdf", "--preserve-unreferenced",
             "--object-streams=disable", NativePath(file), "-"}));
}

Json::Value QpdfJson(const Path& file, const std::vector<std::string>& keys)
{
    std::vector<std::string> command{"qpdf", "--json=2", "--json-key=qpdf"};
    for (const std::string& key : keys)
        command.push_back("--json-key=" + key);
    command.push_back(NativePath(file));
    return ParseJson(RunNative(command).output);
}

const Json::Value& Resolved(const Json::Value& qpdfJson, const Json::Value& value)
{
    // "3 0 R" is looked up under "obj:3 0 R". The result refers into one of the two arguments, so
    // both must outlive it.
    if (value.isString() && value.asString().ends_with(" R"))
        return qpdfJson["qpdf"][1]["obj:" + value.asString()]["value"];
    return value;
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

size_t ObjectCount(const Path& file)
{
    return Occurrences(PdfAsText(file), " 0 obj");
}

size_t ImageCount(const Path& file)
{
    return Occurrences(PdfAsText(file), "/Subtype /Image");
}

size_t FreelyTurnedForms(const Path& file)
{
    const std::string text = PdfAsText(file);
    size_t count = 0;
    for (size_t at = text.find("/Matrix ["); at != std::string::npos;
         at = text.find("/Matrix [", at + 1)) {
        // Nine characters skip "/Matrix [" itself. A quarter turn starts with 0 1 and is not
        // counted, while a turn by 30 degrees starts with 0.866 0.5 and is.
        std::istringstream values(text.substr(at + 9, 64));
        float cosine = 0, sine = 0;
        values >> cosine >> sine;
        count += std::abs(cosine) > 0.01 && std::abs(sine) > 0.01;
    }
    return count;
}

std::vector<std::string> PageTexts(const Path& file, const std::string& password)
{
    std::istringstream all(Run({"pdftotext", "-q", "-upw", password, NativePath(file), "-"}));
    std::vector<std::string> texts;
    // pdftotext ends a page with a form feed, so a blank page still gives an entry, and the last
    // feed adds none.
    for (std::string page; std::getline(all, page, '\f');)
        texts.push_back(WithSingleBlanks(page));
    return texts;
}

editor::Bitmap RenderWithPoppler(const Path& file, int pageIndex, int dpi)
{
    const std::string page = std::to_string(pageIndex + 1);
    std::istringstream ppm(Run({"pdftoppm", "-q", "-cropbox", "-r", std::to_string(dpi), "-f", page,
                                "-l", page, NativePath(file)}));
    std::string magic;
    int width = 0;
    int height = 0;
    int brightest = 0;
    ppm >> magic >> width >> height >> brightest;
    // One blank parts the header from the pixels. The bytes after it are read with get, because >>
    // would skip pixel values that happen to be blanks.
    ppm.ignore();
    editor::Bitmap bitmap(width, height, kBitmapRgb24);
    // The stream is read in the order in which ChangePixels visits the pixels, which must be the
    // file's: row by row from the top.
    bitmap.ChangePixels([&](HostArgb) {
        HostArgb color = kAlphaOpaque;
        // Three shifts by eight carry the alpha value above red, green and blue.
        for (int channel = 0; channel < 3; ++channel)
            color = color << 8 | static_cast<uint8_t>(ppm.get());
        return color;
    });
    return bitmap;
}

double DifferingShare(const editor::Bitmap& a, const editor::Bitmap& b)
{
    constexpr int kClearly = 100;
    // An empty bitmap counts as differing, which also keeps the divisions below from dividing by
    // zero.
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty())
        return 1;
    const editor::Bitmap first = a.Converted(kBitmapRgb24);
    const editor::Bitmap second = b.Converted(kBitmapRgb24);
    double differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x)
            differing += ColorDistance(first.Pixel(x, y), second.Pixel(x, y)) > kClearly;
    }
    return differing / a.Width() / a.Height();
}

} // namespace test
