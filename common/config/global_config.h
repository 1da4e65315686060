// The process-wide configuration object.
#pragma once

#include <memory>

#include "common/config/config.h"

namespace quorin::common::config {

// The global configuration. Until start-up installs its object this is a
// process-wide object with the defaults, so a reader never finds none.
Config& GlobalConfig();

// Makes cfg the global configuration. Objects installed earlier stay alive
// until the process ends, so that a reader holding one keeps a valid object.
void InstallGlobalConfig(std::unique_ptr<Config> cfg);

}  // namespace quorin::common::config
