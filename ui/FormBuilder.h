#pragma once

#include "forms/FormLayout.h"

#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brikon {

// Makes the widget of a control whose kind lives in a folder above ui/ (the
// message field, the image control), as a child of the form.
using ControlFactory = std::function<QWidget*(const forms::ControlLayout& control, QWidget& form)>;

struct ControlFactories {
    ControlFactory Memo{};
    ControlFactory Image{};
};

// The widgets built for a form's controls, found by the names the layout gives them.
class BuiltControls {
public:
    BuiltControls(const forms::FormLayout& layout, std::vector<QWidget*> widgets)
        : Layout(&layout), Widgets(std::move(widgets)) {}

    // The widget of that name as the type the caller works with; a name the
    // form lacks or a widget of another type is a programming error.
    template <typename Widget>
    Widget* Get(std::string_view name) const {
        auto* widget = dynamic_cast<Widget*>(Find(name));
        if (widget == nullptr) {
            throw std::logic_error("the control " + std::string(name) + " is not of the type asked for");
        }
        return widget;
    }

private:
    QWidget* Find(std::string_view name) const;

    const forms::FormLayout* Layout;
    std::vector<QWidget*> Widgets;
};

// Lays the form out as its table says: its client size (fixed), caption,
// font and colour, and one widget per control in the table's order (later
// ones above earlier ones), each with its place, text, font, colour, state,
// focus and cursor, labels sized to their text, and the tab order.
BuiltControls BuildForm(QWidget& form, const forms::FormLayout& layout, const ControlFactories& factories = {});

}  // namespace brikon
