// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The behaviour table (tests/behaviour_table.h) on the panel and the fake window: the binding
// core as every binding runs it, with no toolkit. Each change is announced once it settles,
// with one sentence that begins as the table says, and never while it has not; the load and
// Quit are not announced; every description agrees with what the window shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "panel/panel.h"
#include "tests/behaviour_table.h"
#include "tests/fake_controls.h"

namespace corvatel {
namespace {

ShownWindow Shown(const FakeControls& fake) {
    return {
        [&fake](ControlKey c) { return fake.Of(c).Text; },
        [&fake](ControlKey c) { return fake.Of(c).Back == Colour::WindowText; },
        [&fake](ControlKey c) { return fake.Of(c).Value != 0; },
        [&fake](ControlKey c) {
            const auto found = fake.Descriptions.find({c.Name, c.Index});
            return found == fake.Descriptions.end() ? std::string() : found->second;
        },
    };
}

void Play(FakeControls& fake, const BehaviourCase& c) {
    switch (c.Change) {
        case UserChange::StepRight:
            fake.At({c.Control}).Value += kSliderSmallChange;
            fake.Notify(c.Control);
            break;
        case UserChange::Click:
            fake.Click(c.Control);
            break;
        case UserChange::NextItem: {
            const std::vector<std::string> items = fake.Of({c.Control}).Items;
            const auto at = std::find(items.begin(), items.end(), fake.Of({c.Control}).Text);
            ASSERT_NE(at, items.end());
            ASSERT_NE(at + 1, items.end());
            fake.Choose(*(at + 1));
            break;
        }
        case UserChange::Key:
            fake.Focus = {c.Control};
            EXPECT_TRUE(fake.Press(c.Key));
            break;
    }
}

TEST(Behaviour, EachChangeIsAnnouncedOnceAndDescribedAsShown) {
    auto owned = std::make_unique<FakeControls>();
    FakeControls& fake = *owned;
    Panel panel(std::move(owned));
    panel.Run();
    EXPECT_FALSE(fake.Settling) << "the load is not announced";
    EXPECT_TRUE(DescriptionFaults(Shown(fake)).empty());
    for (const BehaviourCase& c : kBehaviourCases) {
        SCOPED_TRACE(c.What);
        fake.Said.clear();
        Play(fake, c);
        if (c.Change != UserChange::Key) {
            EXPECT_TRUE(fake.Said.empty()) << "said before the change settled: " << fake.Said[0];
            EXPECT_TRUE(fake.Settling);
            fake.Settle();
        }
        ASSERT_EQ(fake.Said.size(), 1U);
        EXPECT_EQ(fake.Said.front().rfind(c.Begins, 0), 0U) << fake.Said.front();
        for (const std::string& fault : DescriptionFaults(Shown(fake))) {
            ADD_FAILURE() << fault;
        }
    }
    fake.Said.clear();
    fake.Click(Ctl::Command2);
    EXPECT_TRUE(fake.Closed);
    EXPECT_FALSE(fake.Settling) << "Quit is not announced";
}

// A drag is one run: however many steps, one sentence once it settles, comparing the end with
// where the run began.
TEST(Behaviour, ADragIsHeardOnce) {
    auto owned = std::make_unique<FakeControls>();
    FakeControls& fake = *owned;
    Panel panel(std::move(owned));
    panel.Run();
    const int start = fake.Of({Ctl::HScroll3}).Value;
    for (int step = 1; step <= 10; ++step) {
        fake.At({Ctl::HScroll3}).Value = start + step * kSliderSmallChange;
        fake.Notify(Ctl::HScroll3);
    }
    for (int step = 9; step >= 0; --step) {
        fake.At({Ctl::HScroll3}).Value = start + step * kSliderSmallChange;
        fake.Notify(Ctl::HScroll3);
    }
    EXPECT_TRUE(fake.Said.empty());
    fake.Settle();
    ASSERT_EQ(fake.Said.size(), 1U);
    EXPECT_EQ(fake.Said.front(), "Echo levels unchanged.");
}

}  // namespace
}  // namespace corvatel
