#include "core/chip/chip_order.h"
#include "core/text/ascii.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <string_view>
#include <unordered_map>

namespace pinforge {

namespace {


template <typename Less>
std::vector<std::string> OrderWithContainedFirst(std::vector<std::string> names, Less less) {
    std::sort(names.begin(), names.end(), less);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const std::size_t n = names.size();
    // before[i]: how many other names name i contains and must follow.
    std::vector<int> before(n, 0);
    std::vector<std::vector<std::size_t>> containers(n);
    // Each name's own substrings are looked up among the names: linear in the
    // number of names (a chip name is short), where trying every name inside
    // every other grows with its square.
    std::unordered_map<std::string_view, std::size_t> position;
    position.reserve(n);
    for (std::size_t i = 0; i < n; ++i) position.emplace(names[i], i);
    // Only a part as long as some name can be one: the others are not
    // looked up (chip names are five to a dozen characters, so most of a
    // name's short parts are passed over).
    std::vector<bool> nameLength;
    for (const std::string& name : names) {
        if (name.size() >= nameLength.size()) nameLength.resize(name.size() + 1, false);
        nameLength[name.size()] = true;
    }
    std::vector<std::size_t> contained;
    for (std::size_t b = 0; b < n; ++b) {
        const std::string_view name = names[b];
        contained.clear();
        if (!name.empty()) {  // an empty name is contained in every other
            const auto found = position.find(std::string_view());
            if (found != position.end()) contained.push_back(found->second);
        }
        for (std::size_t start = 0; start < name.size(); ++start)
            for (std::size_t length = 1; start + length <= name.size(); ++length) {
                if (length == name.size() || !nameLength[length]) continue;  // the name itself, or no name's length
                const auto found = position.find(name.substr(start, length));
                if (found != position.end()) contained.push_back(found->second);
            }
        std::sort(contained.begin(), contained.end());
        contained.erase(std::unique(contained.begin(), contained.end()), contained.end());
        for (std::size_t a : contained) {
            containers[a].push_back(b);
            ++before[b];
        }
    }
    // Always take the first name in the order that may stand next.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
    for (std::size_t i = 0; i < n; ++i)
        if (before[i] == 0) ready.push(i);
    std::vector<std::string> ordered;
    ordered.reserve(n);
    while (!ready.empty()) {
        const std::size_t i = ready.top();
        ready.pop();
        ordered.push_back(names[i]);
        for (std::size_t c : containers[i])
            if (--before[c] == 0) ready.push(c);
    }
    return ordered;
}

}  // namespace

bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && IsDigit(a[ie])) ++ie;
            while (je < b.size() && IsDigit(b[je])) ++je;
            // Without leading zeros the longer run is the larger number.
            std::size_t is = i, js = j;
            while (is + 1 < ie && a[is] == '0') ++is;
            while (js + 1 < je && b[js] == '0') ++js;
            if (ie - is != je - js) return ie - is < je - js;
            const int digits = a.compare(is, ie - is, b, js, je - js);
            if (digits != 0) return digits < 0;
            if (ie - i != je - j) return ie - i > je - j;  // more leading zeros first
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

std::vector<std::string> OrderChipNames(std::vector<std::string> names) {
    return OrderWithContainedFirst(std::move(names), NaturalLess);
}

std::vector<std::string> ByteOrderChipNames(std::vector<std::string> names) {
    return OrderWithContainedFirst(std::move(names), std::less<std::string>());
}

int RememberedChipIndex(const std::vector<std::string>& names, int storedIndex,
                        const std::optional<std::string>& storedName) {
    const auto positionOf = [&](const std::string& name) {
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    };
    if (storedName && !storedName->empty()) {
        const int position = positionOf(*storedName);
        if (position >= 0) return position;
    }
    const int index = std::max(storedIndex, 0);
    if (index >= static_cast<int>(names.size())) return -1;
    if (!storedName && names == OrderChipNames(names)) {
        const std::vector<std::string> earlier = ByteOrderChipNames(names);
        if (earlier.size() == names.size()) return positionOf(earlier[index]);
    }
    return index;
}

}  // namespace pinforge

namespace pinforge {

std::vector<std::string> MatchingChips(const std::vector<std::string>& names, const std::string& typed) {
    std::string wanted;
    for (char c : typed)
        if (c != ' ' && c != '\t') wanted += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    std::vector<std::string> found;
    if (wanted.empty()) return found;
    const auto holds = [](const std::string& name, const std::string& part) {
        std::string upper = name;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return upper.find(part) != std::string::npos;
    };
    const bool pic = wanted.rfind("PIC", 0) == 0;
    for (const auto& name : names)
        if (holds(name, wanted) || (pic && holds("PIC" + name, wanted))) found.push_back(name);
    return found;
}

}  // namespace pinforge
