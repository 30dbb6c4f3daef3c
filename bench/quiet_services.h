// The frame's outside services for a benchmark: every message answered No, no
// file dialog, nothing stored, the real clock. The frame runs as at a user's
// first start, with its folders in `folder`.
#pragma once
#include <optional>

#include <QString>

#include "app/services.h"

namespace bench {

class QuietServices {
 public:
  explicit QuietServices(const QString& folder) {
    services.messages = &messages_;
    services.dialogs = &dialogs_;
    services.settings = &settings_;
    services.clock = &clock_;
    services.programFolder = services.dataFolder = folder;
  }
  QuietServices(const QuietServices&) = delete;
  QuietServices& operator=(const QuietServices&) = delete;

  app::Services services;

 private:
  class Messages final : public app::MessageBoxes {
   public:
    app::MsgAnswer Show(QWidget*, const QString&, const QString&, app::MsgIcon,
                        app::MsgButtons) override {
      return app::MsgAnswer::No;
    }
  };
  class Dialogs final : public app::FileDialogs {
   public:
    std::optional<QString> Open(QWidget*, const app::FileDialogSetup&) override { return {}; }
    std::optional<QString> Save(QWidget*, const app::FileDialogSetup&) override { return {}; }
  };
  class Settings final : public app::SettingsStore {
   public:
    std::optional<QString> Get(const QString&, const QString&) const override { return {}; }
    void Set(const QString&, const QString&, const QString&) override {}
  };

  Messages messages_;
  Dialogs dialogs_;
  Settings settings_;
  app::SystemClock clock_;
};

}  // namespace bench
