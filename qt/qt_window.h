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

#include "form/announce.h"
#include "form/controls.h"
#include "form/layout.h"

class QApplication;
class QTimer;

namespace corvatel {

inline constexpr int kMaxMembers = 7;

// The process-wide look the window is drawn in: the classic style (classic_style.h). The
// program's main and the tests' main call it once, before the first window is built, beside
// InstallAccessibleInterfaces (accessibility.h).
void InstallClassicLook(QApplication& app);

class QtWindow final : public Controls {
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

    // How long the results must stay unchanged before they are announced: a drag, or a key
    // held down, is heard once, when it settles, after the screen reader has said the new value.
    // Milliseconds.
    static constexpr int kSettleMs = 700;
    // The key that reads the whole budget, band by band, wherever the focus is: Ctrl+R.
    static constexpr QKeyCombination kReadBudgetKey{Qt::CTRL, Qt::Key_R};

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
    void Notify(Ctl control);
    void AnnounceResults();
    void ShowWarningsInDescriptions();
    void DescribeEcho(int band, std::string_view verdict);
    void ApplyColours(ControlKey control);
    void FollowDesktopPalette();
    void Place();
    void FrameKnown();
    Member& MemberAt(ControlKey control);
    const Member& MemberAt(ControlKey control) const;

    std::unique_ptr<QWidget> FormWidget;
    QWidget* FirstInTabOrder = nullptr;
    std::array<std::array<Member, kMaxMembers>, kNameCount> Members{};
    std::array<Handler, kNameCount> Handlers;
    std::optional<Placement> Placed;

    // Announcing what a change did: the results as the panel wrote them, the depth of nested
    // notifications, the control a run of changes began on, and the timer that ends the run.
    Announcer Announced;
    int NotifyDepth = 0;
    QWidget* ChangedControl = nullptr;
    QTimer* Settle = nullptr;
};

}  // namespace corvatel
