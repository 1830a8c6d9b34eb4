#include "core/choices/pullup_offer.h"

namespace pinforge {

namespace {
void AddLatchItems(const BitGroup<8>& group, const char* prefix, std::vector<std::string>& items) {
    if (!group.AnyPresent) return;
    for (int n = 7; n >= 0; --n)
        if (group.Present[n]) items.push_back(prefix + std::to_string(n));
}
}  // namespace

PullupPanel ComputePullupPanel(const ChipProfile& p) {
    const auto has = [&p](PullupBit bit) { return p.PullupBits[bit].Present; };
    PullupPanel panel;
    panel.showLatches = p.WpuaBits.AnyPresent || p.WpubBits.AnyPresent;
    panel.showGroup = panel.showLatches;
    for (int port = 0; port < kPullupPortCount; ++port) {
        const PullupPortBits& bits = kPullupPorts[port];
        panel.showPort[port] = has(bits.activeHigh) || has(bits.activeLow);
        panel.showGroup = panel.showGroup || panel.showPort[port];
    }
    AddLatchItems(p.WpuaBits, "RA", panel.latchItems);
    AddLatchItems(p.WpubBits, "RB", panel.latchItems);
    return panel;
}

std::vector<std::string> PullupReport(const ChipProfile& p) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < p.PullupBits.size(); ++i)
        if (p.PullupBits[i].Present) lines.push_back(std::string(kPullupBitNames[i]) + " " + p.PullupBits[i].BitRef);
    if (p.WpuaBits.AnyPresent) lines.push_back("WPUA[]");
    if (p.WpubBits.AnyPresent) lines.push_back("WPUB[]");
    return lines;
}

}  // namespace pinforge
