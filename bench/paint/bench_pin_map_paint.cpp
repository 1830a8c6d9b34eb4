// One paint of the Pins page's map for the largest package of the pin data
// (a 100-pin TQFP), offscreen at scale 1 and 2, beside its floor measured in
// the same run: one paint of a bare widget of the same size (the fill that
// any paint of that area costs). A frame at 60 Hz is 16.7 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "core/chip/pin_data.h"
#include "gui/PinMap.h"
#include "gui/PinsTab.h"
#include "../floor.h"

namespace {

using namespace pinforge;

// The chip with the most pins on one package, from the bundled pin data;
// among those, the 18F97J60 (the family's largest, a 100-pin TQFP).
const ChipPins* LargestPackageChip(const PinDataFile& data, int* pins) {
    const ChipPins* chip = nullptr;
    *pins = 0;
    for (const ChipPins& c : data.chips)
        for (const Package& p : c.packages)
            if (p.pinCount > *pins || (p.pinCount == *pins && c.chip == "18F97J60")) *pins = p.pinCount, chip = &c;
    return chip;
}

void Paint(QWidget& widget, QImage& image) {
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
}

void BM_PinMapPaint_vs_BareWidget(benchmark::State& state) {
    const PinDataFile data = ReadPinData(PINFORGE_BUNDLED_PINS);
    int pins = 0;
    const ChipPins* chip = data.error ? nullptr : LargestPackageChip(data, &pins);
    if (!chip) {
        state.SkipWithError("bundled pin data not readable");
        return;
    }
    ChipProfile profile;
    profile.Pins = *chip;  // as chip selection leaves it
    gui::PinsTab page(profile, [] { return gui::PinsTab::Choices{}; });
    page.ChipSelected();
    gui::PinMap* map = page.Map();
    map->resize(map->sizeHint());
    const qreal scale = qreal(state.range(0));
    const QSize size = map->size();
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QWidget bare;
    bare.resize(size);
    const double floor = bench::MedianSeconds([&] { Paint(bare, image); });
    const bench::LoopClock clock;
    for (auto _ : state) {
        Paint(*map, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    bench::ReportAgainstFloor(state, clock.Seconds(), 1.0, floor);
    const double ms = clock.Seconds() / double(state.iterations()) * 1e3;
    state.counters["pins"] = pins;
    state.counters["frame_share"] = ms / (1000.0 / 60.0);  // of one 60 Hz frame
    state.SetLabel(chip->chip + " " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
}
BENCHMARK(BM_PinMapPaint_vs_BareWidget)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

// The widgets need an application; the offscreen platform needs no display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
