#include "gui/PinMapAccessible.h"

#include <vector>

#include <QAccessibleWidget>

#include "gui/PinMap.h"

namespace pinforge::gui {

namespace {

class PinAccessible : public QAccessibleInterface {
public:
    PinAccessible(QAccessibleInterface* map, int index) : map_(map), index_(index) {}
    bool isValid() const override { return map_->isValid() && index_ < int(Map()->Items().size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return map_->window(); }
    QAccessibleInterface* parent() const override { return map_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return Map()->AccessibleText(index_);
        if (t == QAccessible::Description) return Map()->ToolTipText(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect box = Map()->PinRect(index_);
        return QRect(Map()->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        const bool current = isValid() && Map()->Current() == index_;
        s.focused = current && Map()->hasFocus();
        s.selected = current;
        return s;
    }

private:
    PinMap* Map() const { return static_cast<PinMap*>(map_->object()); }
    QAccessibleInterface* map_;
    int index_;
};

class PinMapAccessible : public QAccessibleWidget {
public:
    explicit PinMapAccessible(PinMap* map) : QAccessibleWidget(map, QAccessible::List) {}
    ~PinMapAccessible() override {
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return int(Map()->Items().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        while (int(ids_.size()) <= index) {
            auto* pin = new PinAccessible(const_cast<PinMapAccessible*>(this), int(ids_.size()));
            ids_.push_back(QAccessible::registerAccessibleInterface(pin));
        }
        return QAccessible::accessibleInterface(ids_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < int(ids_.size()); ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int index = Map()->ItemAt(Map()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return Map()->hasFocus() && Map()->Current() >= 0 ? child(Map()->Current()) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Map()->accessibleName().isEmpty()) return QStringLiteral("Pin map");
        return QAccessibleWidget::text(t);
    }

private:
    PinMap* Map() const { return static_cast<PinMap*>(object()); }
    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* PinMapFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("pinforge::gui::PinMap") && object && object->isWidgetType())
        return new PinMapAccessible(static_cast<PinMap*>(object));
    return nullptr;
}

}  // namespace

void InstallPinMapAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(PinMapFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace pinforge::gui
