// The compression of the screen pictures: the project's row matcher against
// libdeflate at its fastest level (and zlib's, for reference), on the packed
// rows of the records of a card (up to MOST of them, spread over the card),
// drawn as the export draws them. Prints the time per picture and the bytes
// of each, and which is faster by how much.
// usage: build/bench/deflate_bench CARD [ROUNDS [MOST]]
#include "data/CardTree.h"
#include "data/Messages.h"
#include "handover/PngFile.h"
#include "handover/PngRows.h"
#include "handover/RowDeflate.h"
#include "screens/Canvas.h"
#include "screens/RecordDisplay.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Shows nothing and answers every question No, so the scan of the card needs no one at the screen.
class NoMessages : public Messages {
public:
    void ShowMessage(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
};

// One picture as compressed: its rows back to back, each `stride` bytes long, the first byte of a
// row being PNG's filter-type byte.
struct Packed {
    std::vector<std::uint8_t> rows;
    std::size_t stride = 0;
};

// Each record's picture as the PNG writer packs it before compressing.
std::vector<Packed> PackedPictures(const char* card, std::size_t most)
{
    NoMessages messages;
    CardTree tree(messages);
    tree.ScanDataRoot(card);
    // Record ids three levels down, in tree order: each kind root, its folders, then their
    // records.
    std::vector<int> ids;
    for (int root : tree.KindRoots())
        for (int folder : tree.Children(root))
            for (int id : tree.Children(folder))
                ids.push_back(id);
    // Takes every step-th record to spread the sample over the card. For example, 60000 records
    // with MOST 20000 give step 3 and 20000 pictures, and fewer records than MOST give step 1, so
    // every record.
    const std::size_t step = std::max<std::size_t>(1, ids.size() / most);
    // One display is reselected for each record, while each picture gets a fresh canvas.
    RecordDisplay display;
    std::vector<Packed> pictures;
    for (std::size_t n = 0; n < ids.size(); n += step) {
                const int id = ids[n];
                display.Select(tree.FindItem(id));
                Canvas canvas;
                display.Paint(canvas);
                const IndexedPixels picture{canvas.Width(), canvas.Height(), canvas.Indices(), canvas.Colours()};
                Packed packed;
                // A two-colour picture packs at depth 1. Otherwise the colours it uses make the
                // palette, and the number of those colours sets the bit depth, as the PNG writer
                // does.
                std::optional<PngPalette> palette = PackTwoColourRows(picture, packed.rows);
                int depth = 1;
                if (!palette) {
                    palette = UsedPngColours(picture);
                    depth = PngBitDepth(palette->colours.size());
                    PackPngRows(picture, *palette, depth, packed.rows);
                }
                packed.stride = 1 + PngRowBytes(picture.width, depth);
                pictures.push_back(std::move(packed));
    }
    return pictures;
}

struct Result {
    double seconds = 0; // the best round
    std::size_t bytes = 0;
};

// Times `rounds` passes over all pictures, keeping the quickest pass and the byte total of the
// last one. `out` is one string lent to every call, so its storage carries over from picture to
// picture.
Result Measure(const std::vector<Packed>& pictures, int rounds,
               const std::function<std::size_t(const Packed&, std::string&)>& compress)
{
    // A start far above any pass, so the first pass replaces it.
    Result result{1e9, 0};
    std::string out;
    for (int round = 0; round < rounds; ++round) {
        std::size_t bytes = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const Packed& picture : pictures)
            bytes += compress(picture, out);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.seconds = std::min(result.seconds, seconds);
        result.bytes = bytes;
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: deflate_bench CARD [ROUNDS [MOST]]\n");
        return 2;
    }
    // A non-number gives 0 from atoi, which is raised to 1 round.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // At least 1, so the division in PackedPictures never divides by zero.
    const std::size_t most = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20000;
    const std::vector<Packed> pictures = PackedPictures(argv[1], most);
    if (pictures.empty()) {
        std::fprintf(stderr, "no records in %s\n", argv[1]);
        return 1;
    }
    // One level-1 compressor serves every picture and round, and is freed only after all three
    // measurements.
    libdeflate_compressor* fastest = libdeflate_alloc_compressor(1);
    const Result rows = Measure(pictures, rounds, [](const Packed& p, std::string& out) {
        // The row matcher appends, so the output is emptied first.
        out.clear();
        AppendRowDeflate(p.rows, p.stride, out);
        return out.size();
    });
    const Result library = Measure(pictures, rounds, [fastest](const Packed& p, std::string& out) {
        // Sized to the bound so the output fits; the call returns the compressed length.
        out.resize(libdeflate_zlib_compress_bound(fastest, p.rows.size()));
        return libdeflate_zlib_compress(fastest, p.rows.data(), p.rows.size(), out.data(), out.size());
    });
    const Result zlib = Measure(pictures, rounds, [](const Packed& p, std::string& out) {
        // `size` goes in as the room in `out` and comes back as the number of bytes written.
        uLongf size = compressBound(static_cast<uLong>(p.rows.size()));
        out.resize(size);
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, p.rows.data(), static_cast<uLong>(p.rows.size()), 1);
        return static_cast<std::size_t>(size);
    });
    libdeflate_free_compressor(fastest);
    const double n = static_cast<double>(pictures.size());
    std::printf("%zu pictures, best of %d rounds\n", pictures.size(), rounds);
    std::printf("%-22s %10s %14s\n", "", "µs/picture", "bytes/picture");
    for (const auto& [name, r] : {std::pair{"row matcher", rows}, std::pair{"libdeflate level 1", library},
                                  std::pair{"zlib level 1", zlib}})
        std::printf("%-22s %10.2f %14.0f\n", name, r.seconds / n * 1e6, static_cast<double>(r.bytes) / n);
    // A figure above 1 means libdeflate took longer or wrote more; for example, time 1.50 x means
    // it took half as long again as the row matcher.
    std::printf("libdeflate / row matcher: time %.2f x, size %.2f x\n", library.seconds / rows.seconds,
                static_cast<double>(library.bytes) / static_cast<double>(rows.bytes));
    return 0;
}
