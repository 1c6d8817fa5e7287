// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt binding of the form: builds the 79 controls from the layout table and implements the
// control operations and notifications of form/controls.h on Qt widgets. Beside it in qt/:
// the binding's own widgets (widgets.h), the classic look (classic_style.h), the accessible
// interfaces (accessibility.h) and the announcements (announcements.h).

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "form/binding.h"
#include "form/controls.h"
#include "form/layout.h"

class QApplication;
class QTimer;

namespace corvatel {

// The process-wide look the window is drawn in: the classic style (classic_style.h). The
// program's main and the tests' main call it once, before the first window is built, beside
// InstallAccessibleInterfaces (accessibility.h).
void InstallClassicLook(QApplication& app);

class QtWindow final : public Controls, private BindingPlatform {
  public:
    QtWindow();
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    void SetText(ControlKey control, std::string_view text) override;
    std::string Text(ControlKey control) const override;
    int Value(ControlKey control) const override;
    void SetValue(ControlKey control, int value) override;
    void SetEnabled(ControlKey control, bool enabled) override;
    void SetBold(ControlKey control, bool bold) override;
    void SetBackColour(ControlKey control, Colour colour) override;
    void SetTextColour(ControlKey control, Colour colour) override;
    void SetAlignment(ControlKey control, Alignment alignment) override;
    void SetFocus(ControlKey control) override;
    void AddItem(ControlKey control, std::string_view item) override;
    void SetScale(ControlKey slider, const SliderScale& scale) override;
    TwipSize WindowSize() const override;
    TwipSize ScreenSize() const override;
    void MoveWindow(int left, int top) override;
    void Close() override;
    void Show() override;
    void Bind(Ctl control, Handler handler) override;

    void ShowResults(const BudgetResults& results) override;
    void BindCommand(Command command, CommandHandler handler) override;
    void Copy(std::string_view text) override;

    // The top-level widget, Form1.
    QWidget* Form() const { return FormWidget.get(); }
    // The widget of a control; its objectName is the control's name ("Text6(2)").
    QWidget* Widget(ControlKey control) const;

  private:
    // What a control's widget is, as the table built it: a text box is a MultiLineBox or a
    // QLineEdit by its row's multi-line column.
    enum class WidgetKind {
        Form,
        Frame,
        Label,
        MultiLineBox,
        LineBox,
        Slider,
        CheckBox,
        ComboBox,
        Button
    };

    struct Colours {
        Colour Back;
        Colour Text;
    };

    // A control's widget, its kind, and the colours written to it last, if any were.
    struct Member {
        QWidget* Widget = nullptr;
        WidgetKind Kind = WidgetKind::Form;
        std::optional<Colours> Written{};
    };

    // Where the window was put: twice the centre of the whole window, frame included, in
    // pixels of the virtual desktop, and the size it had then. The desktop's frame is known only
    // once the window is mapped; a window whose frame turns out another size is placed again
    // round the same centre.
    struct Placement {
        QPoint DoubleCentre;
        QSize Size;
    };

    void Build();
    Member Create(const LayoutEntry& entry, QWidget* parent);
    // What the binding core asks of the platform.
    void Describe(ControlKey control, std::string_view description) override;
    void Announce(Ctl changed, std::string_view sentence) override;
    void StartSettleTimer(int milliseconds) override;
    void ApplyColours(ControlKey control);
    void FollowDesktopPalette();
    void Place();
    void FrameKnown();
    Member& MemberAt(ControlKey control);
    const Member& MemberAt(ControlKey control) const;

    std::unique_ptr<QWidget> FormWidget;
    QWidget* FirstInTabOrder = nullptr;
    std::array<std::array<Member, kBandRows>, kNameCount> Members{};
    std::optional<Placement> Placed;

    // What the window does around a change, and the timer that ends a run of changes.
    BindingCore Core{*this};
    QTimer* Settle = nullptr;
};

}  // namespace corvatel
