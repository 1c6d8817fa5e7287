// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt binding of the main window: builds the 79 controls from the layout table and
// implements the control operations and notifications of controls.h on Qt widgets.

#include <QWidget>
#include <array>
#include <memory>

#include "window/controls.h"
#include "window/layout.h"

namespace corvatel {

inline constexpr int kMaxMembers = 7;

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
    TwipSize WindowSize() const override;
    TwipSize ScreenSize() const override;
    void MoveWindow(int left, int top) override;
    void Close() override;
    void Show() override;
    void Bind(Ctl control, Handler handler) override;

    // The top-level widget, Form1.
    QWidget* Form() const { return FormWidget.get(); }
    // The widget of a control; its objectName is the control's name ("Text6(2)").
    QWidget* Widget(ControlKey control) const;

  private:
    struct Colours {
        Colour Back;
        Colour Text;
    };

    void Build();
    QWidget* Create(const LayoutEntry& entry, QWidget* parent);
    void Raise(Ctl control) const;
    void ApplyColours(ControlKey control);
    Colours& ColoursOf(ControlKey control);

    std::unique_ptr<QWidget> FormWidget;
    QWidget* FirstInTabOrder = nullptr;
    std::array<std::array<QWidget*, kMaxMembers>, kNameCount> Widgets{};
    std::array<std::array<Colours, kMaxMembers>, kNameCount> WidgetColours{};
    std::array<Handler, kNameCount> Handlers;
};

}  // namespace corvatel
