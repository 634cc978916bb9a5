#pragma once

// An open Hamlib device, the rig or the rotator, through the same steps of
// the two halves of Hamlib's API.

#include <hamlib/rig.h>

#include <memory>
#include <string>

#include "platform/hamlib_choice.hpp"

namespace platform {

// The functions of one half of the API (rig_... or rot_...).
template <typename Handle, typename Model>
struct HamlibApi {
  Handle* (*init)(Model model);
  int (*set_conf)(Handle*, token_t, const char*);
  token_t (*token_lookup)(Handle*, const char*);
  const char* pathname_token;  // rig_pathname or rot_pathname
  int (*open)(Handle*);
  int (*close)(Handle*);
  int (*cleanup)(Handle*);
};

// Opened on the choice's port at its speed, with a short timeout and no
// retries, so that a device that does not answer costs its thread little;
// closed and freed when it goes.
template <typename Handle, typename Model>
class HamlibHandle {
 public:
  static constexpr const char* kTimeoutMs = "400";
  static constexpr const char* kRetries = "0";

  static std::unique_ptr<HamlibHandle> open(const HamlibApi<Handle, Model>& api,
                                            const HamlibChoice& choice) {
    Handle* device = api.init(static_cast<Model>(choice.model));
    if (device == nullptr) return nullptr;
    const auto set = [&](const char* name, const std::string& value) {
      api.set_conf(device, api.token_lookup(device, name), value.c_str());
    };
    set(api.pathname_token, choice.port);
    if (choice.speed > 0) set("serial_speed", std::to_string(choice.speed));
    set("timeout", kTimeoutMs);
    set("retry", kRetries);
    if (api.open(device) != RIG_OK) {
      api.cleanup(device);
      return nullptr;
    }
    return std::unique_ptr<HamlibHandle>(new HamlibHandle(api, device));
  }
  ~HamlibHandle() {
    api_.close(device_);
    api_.cleanup(device_);
  }
  HamlibHandle(const HamlibHandle&) = delete;
  HamlibHandle& operator=(const HamlibHandle&) = delete;

  Handle* get() const { return device_; }

 private:
  HamlibHandle(const HamlibApi<Handle, Model>& api, Handle* device) : api_(api), device_(device) {}

  const HamlibApi<Handle, Model>& api_;
  Handle* device_;
};

}  // namespace platform
