// The QGuiApplication that the Qt side needs for its fonts, on the offscreen platform and in
// the C locale, so that a test runs alike with or without a display and in any language.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QGuiApplication>
#include <QtGlobal>

namespace platform {

class QtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("LC_ALL", "C");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[5] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

inline ::testing::Environment* const kQtTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace platform
