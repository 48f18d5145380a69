/*
 * Turns a form's layout table into Qt widgets. BuildForm dresses the form itself, then makes,
 * names and places one widget for each control in table order, links the tab stops and hands the
 * result over as BuiltControls. Images and memos come from factories the caller passes in. The
 * widget list keeps the same indexes as the table's controls; SetTabOrder and Find both depend on
 * that.
 */
#include "ui/FormBuilder.h"

#include "ui/WindowFonts.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace brikon {
namespace {

using forms::ControlKind;
using forms::ControlLayout;

// Layout colours are in 0xRRGGBB order without alpha: 0xF2F2F2 becomes 0xFFF2F2F2.
QColor ColourOf(forms::Rgb rgb) {
    return QColor::fromRgb(0xFF000000U | rgb);
}

QString TextOf(const ControlLayout& control) {
    return QString::fromUtf8(control.Text);
}

// A label is plain text from its top-left corner, as a Windows label is; it
// sizes itself to its text once its font is set.
QWidget* MakeLabel(const ControlLayout& control, QWidget& form) {
    auto* label = new QLabel(TextOf(control), &form);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(!control.TransparentBackground);
    return label;
}

// Qt clicks a button on Enter only when it is auto-default, and an
// auto-default button in a dialog would take Enter from the other controls
// too: the forms' buttons click on Enter through their key handlers instead.
QWidget* MakeButton(const ControlLayout& control, QWidget& form) {
    auto* button = new QPushButton(TextOf(control), &form);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QWidget* MakeEdit(const ControlLayout& control, QWidget& form) {
    auto* edit = new QLineEdit(&form);
    // A MaxLength of zero leaves Qt's own limit in place. The table's text is not used here, so an
    // edit starts empty.
    if (control.MaxLength > 0) {
        edit->setMaxLength(control.MaxLength);
    }
    return edit;
}

QWidget* FromFactory(const ControlFactory& factory, const ControlLayout& control, QWidget& form) {
    // A caller may leave a factory empty as long as its layout has no control of that kind;
    // otherwise the error names the control that needed it.
    if (!factory) {
        throw std::logic_error(std::string("no factory for the control ") + control.Name);
    }
    return factory(control, form);
}

// A memo wraps at its right edge, always shows its vertical scroll bar and
// leaves Tab to move the focus on, whatever class the front makes it of.
void SetUpMemo(QWidget& widget) {
    auto* memo = dynamic_cast<QPlainTextEdit*>(&widget);
    // A factory may return a widget of another class, which then stays as the factory made it.
    if (memo == nullptr) {
        return;
    }
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QWidget* MakeControl(const ControlLayout& control, QWidget& form, const ControlFactories& factories) {
    // Leaving out a default case lets the compiler warn about a kind that is not handled; the
    // throw below catches values outside the enumeration.
    switch (control.Kind) {
        case ControlKind::Label: return MakeLabel(control, form);
        case ControlKind::SpeedButton:
        case ControlKind::PushButton: return MakeButton(control, form);
        case ControlKind::CheckBox: return new QCheckBox(TextOf(control), &form);
        case ControlKind::Edit: return MakeEdit(control, form);
        case ControlKind::Memo: {
            QWidget* memo = FromFactory(factories.Memo, control, form);
            SetUpMemo(*memo);
            return memo;
        }
        case ControlKind::Image: return FromFactory(factories.Image, control, form);
    }
    throw std::logic_error(std::string("no widget for the kind of the control ") + control.Name);
}

void SetTextColour(QWidget& widget, forms::Rgb colour) {
    // Starting from the widget's current palette keeps its other colours; only WindowText, the
    // role labels draw their text with, is replaced.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, ColourOf(colour));
    widget.setPalette(palette);
}

void ApplyLooks(QWidget& widget, const ControlLayout& control) {
    widget.setObjectName(QString::fromLatin1(control.Name));
    const forms::Rect& box = control.Bounds;
    widget.setGeometry(box.Left, box.Top, box.Width, box.Height);
    // A control without a font of its own inherits the form's.
    if (control.Font != nullptr) {
        widget.setFont(MakeFont(*control.Font));
    }
    if (control.TextColour) {
        SetTextColour(widget, *control.TextColour);
    }
    // A negative TabOrder means the control never takes the focus, by mouse or by Tab; SetTabOrder
    // skips it by the same rule.
    if (control.TabOrder < 0) {
        widget.setFocusPolicy(Qt::NoFocus);
    }
    if (control.HandCursor) {
        widget.setCursor(Qt::PointingHandCursor);
    }
    if (!control.Enabled) {
        widget.setEnabled(false);
    }
    if (!control.Visible) {
        // Hiding a child explicitly keeps it hidden when the form is shown later.
        widget.hide();
    }
}

// Without a colour of its own the form takes the system's button face, as a
// Windows form does.
void ApplyFormLooks(QWidget& form, const forms::FormLayout& layout) {
    form.setObjectName(QString::fromLatin1(layout.Name));
    form.setWindowTitle(QString::fromUtf8(layout.Caption));
    form.setFixedSize(layout.Client.Width, layout.Client.Height);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, layout.Colour ? ColourOf(*layout.Colour) : palette.color(QPalette::Button));
    form.setPalette(palette);
    form.setAutoFillBackground(layout.Colour.has_value());
    if (layout.Font != nullptr) {
        form.setFont(MakeFont(*layout.Font));
    }
}

// Orders of 2, -1 and 0 give the stops third and first, joined by one link from third to first.
// Two controls should not share an order, since std::sort leaves equal ones in no fixed sequence.
void SetTabOrder(const forms::FormLayout& layout, const std::vector<QWidget*>& widgets) {
    std::vector<std::pair<int, QWidget*>> stops;
    for (std::size_t index = 0; index < widgets.size(); ++index) {
        if (layout.Controls[index].TabOrder >= 0) {
            stops.emplace_back(layout.Controls[index].TabOrder, widgets[index]);
        }
    }
    std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Links are made from the front of the chain to its end, as Qt requires. With fewer than two
    // stops there is nothing to link.
    for (std::size_t stop = 1; stop < stops.size(); ++stop) {
        QWidget::setTabOrder(stops[stop - 1].second, stops[stop].second);
    }
}

}  // namespace

// Returns the first control with that name; an unknown name throws, so callers need not check for
// null.
QWidget* BuiltControls::Find(std::string_view name) const {
    for (std::size_t index = 0; index < Widgets.size(); ++index) {
        if (name == Layout->Controls[index].Name) {
            return Widgets[index];
        }
    }
    throw std::logic_error("the form has no control " + std::string(name));
}

BuiltControls BuildForm(QWidget& form, const forms::FormLayout& layout, const ControlFactories& factories) {
    ApplyFormLooks(form, layout);
    std::vector<QWidget*> widgets;
    widgets.reserve(layout.Controls.size());
    for (const ControlLayout& control : layout.Controls) {
        // The widget is a child of the form, and later children stand over earlier ones, so the
        // table's order is also the stacking order.
        QWidget* widget = MakeControl(control, form, factories);
        ApplyLooks(*widget, control);
        // This has to follow ApplyLooks, because the size depends on the font set there. It
        // replaces the designed width and height and keeps the left and top.
        if (control.Kind == ControlKind::Label) {
            widget->adjustSize();
        }
        widgets.push_back(widget);
    }
    SetTabOrder(layout, widgets);
    return BuiltControls(layout, std::move(widgets));
}

}  // namespace brikon
