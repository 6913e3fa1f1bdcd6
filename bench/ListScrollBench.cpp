// 200 list rows with pictures scrolled through: the bean-driven list makes a cell per row shown,
// each cell's picture comes from the URL picture file cache, and every step is drawn; against
// drawing the same decoded pictures at the same places with bare Qt, in interleaved pairs; the
// figure is ours / bare.
#include "PXLibrary/DownLoadTool.h"
#include "PXLibrary/ImageViewHttpFetch.h"
#include "PXLibrary/PXTableCell.h"
#include "PXLibrary/PXTableController.h"
#include "bench/support/PairedRatio.h"
#include "platform/Paths.h"
#include "platform/ui/LayoutFactory.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace platform;

// With rows 60 high the content is 12,000 points tall. A picture of 50 with a margin of 5 above
// and below fills a row exactly, and a step of 30 moves half a row, so rows are often cut at the
// top edge.
constexpr int kRows = 200;
constexpr double kRowHeight = 60;
constexpr double kPicture = 50;
constexpr double kStep = 30;

// Both the row beans and the cache files take their URL from here; if the two differed, the cells
// would look for files that were never written.
std::string pictureUrl(int row) {
    return "http://127.0.0.1:1/pictures/" + std::to_string(row) + ".png";
}

class PictureRow final : public PXTableBean {
public:
    explicit PictureRow(int row) : m_url(pictureUrl(row)) {}
    void countHeight() override { setHeight(kRowHeight); }
    const std::string& url() const { return m_url; }

private:
    std::string m_url;
};

class PictureCell final : public PXTableCell {
public:
    PictureCell() : m_picture(std::make_shared<ImageView>(Rect{5, 5, kPicture, kPicture})) {
        contentView()->addSubview(m_picture);
    }
    const std::shared_ptr<ImageView>& picture() const { return m_picture; }
    // The base class takes the bean first; a bean of another type then leaves the picture as it
    // was.
    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override {
        PXTableCell::reloadContent(bean);
        if (auto row = std::dynamic_pointer_cast<PictureRow>(bean))
            ImageViewHttpFetch::fetchImageFromURL(m_picture, row->url(), true);
    }

private:
    std::shared_ptr<ImageView> m_picture;
};

class PictureList final : public PXTableController {
protected:
    void viewDidLoad() override {
        PXTableController::viewDidLoad();
        // Must match the name registered with LayoutFactory in the benchmark below.
        setCellNibName("BenchPictureCell");
    }
};

// The pictures as the file cache holds them, and decoded once for the bare side.
std::vector<QImage> preparePictures() {
    // QImage::save does not create missing folders, so the cache folder has to exist before the
    // first picture is written.
    std::filesystem::create_directories(Paths::caches());
    std::vector<QImage> decoded;
    for (int row = 0; row < kRows; ++row) {
        QImage image(100, 100, QImage::Format_ARGB32);
        // Hues advance by 7 degrees and wrap at 360: row 51 gets 357, row 52 gets 4. As 7 and 360
        // share no factor, the 200 rows all get different hues.
        image.fill(QColor::fromHsv(row * 7 % 360, 160, 220));
        image.save(QString::fromStdString(DownLoadTool::cacheFileForUrl(pictureUrl(row))), "PNG");
        decoded.push_back(image);
    }
    return decoded;
}

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_ListRowsWithCachedPictures(benchmark::State& state) {
    const std::vector<QImage> decoded = preparePictures();
    LayoutFactory::add("BenchPictureCell", [](LayoutOwner*) {
        return std::vector<std::shared_ptr<View>>{std::make_shared<PictureCell>()};
    });
    Window window;
    window.makeKeyAndVisible();
    const double height = window.frame().height;
    // The offset at which the last row meets the bottom edge: 11,432 for a window 568 high, which
    // gives 382 steps from 0 to 11,430.
    const double end = kRows * kRowHeight - height;
    bench::PairedRatio ratio("list scrolling, 200 rows with pictures: ours / bare Qt", 1.3);
    double ours = 0;
    double bare = 0;
    int frames = 0;
    for (auto _ : state) {
        // A new list for each iteration, put in the window before the clock starts, so the timed
        // part begins with handing over the rows.
        auto list = std::make_shared<PictureList>();
        window.setRootViewController(list);
        std::vector<std::shared_ptr<PXTableBean>> rows;
        for (int row = 0; row < kRows; ++row)
            rows.push_back(std::make_shared<PictureRow>(row));
        auto start = std::chrono::steady_clock::now();
        list->reloadWithDatas(rows);
        const auto table = list->tableView();
        // Reset here, so the counter reports the frames of one run and not their sum.
        frames = 0;
        for (double y = 0; y <= end; y += kStep, ++frames) {
            table->setContentOffset({0, y});
            benchmark::DoNotOptimize(table->snapshot());
        }
        const double oursRun = seconds(std::chrono::steady_clock::now() - start);
        // Checked after the clock has stopped: without a picture in the first visible cell, the
        // list would have been timed doing less work than the bare side.
        const auto cells = table->visibleCells();
        const auto* cell = cells.empty() ? nullptr : dynamic_cast<PictureCell*>(cells[0].get());
        if (!cell || cell->picture()->image().isNull())
            state.SkipWithError("the rows showed no pictures from the file cache");

        start = std::chrono::steady_clock::now();
        for (double y = 0; y <= end; y += kStep) {
            // Two pixels per point: 640 pixels are 320 points wide, and the pixel ratio set below
            // lets the painter work in points like the list.
            QImage frame(640, int(height * 2), QImage::Format_ARGB32_Premultiplied);
            frame.setDevicePixelRatio(2);
            frame.fill(Qt::white);
            QPainter painter(&frame);
            // Rounds down to the row cut by the top edge: at y = 90 that is row 1, whose picture
            // starts at 60 - 90 + 5 = -25.
            const int first = int(y / kRowHeight);
            for (int row = first; row < kRows && row * kRowHeight < y + height; ++row)
                painter.drawImage(QRectF(5, row * kRowHeight - y + 5, kPicture, kPicture),
                                  decoded[std::size_t(row)]);
            painter.end();
            benchmark::DoNotOptimize(frame);
        }
        const double bareRun = seconds(std::chrono::steady_clock::now() - start);
        ratio.add(oursRun, bareRun);
        ours += oursRun;
        bare += bareRun;
        window.setRootViewController(nullptr);
    }
    // The seconds are means over the iterations, while the ratio is the median of the pairs, which
    // one disturbed run hardly moves.
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["ours_s"] = ours / iterations;
    state.counters["bare_s"] = bare / iterations;
    state.counters["ratio"] = ratio.median();
    ratio.report();
}
BENCHMARK(BM_ListRowsWithCachedPictures)->Iterations(10)->Unit(benchmark::kMillisecond);
} // namespace
