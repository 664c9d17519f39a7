#pragma once
// The wall clock, replaceable by tests. Only the engine reads the system time.
#include <memory>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double UnixSeconds() const = 0;  // seconds since 1970, UTC
  virtual double MonotonicSeconds() const = 0;
};

class SystemClock final : public Clock {
 public:
  double UnixSeconds() const override;
  double MonotonicSeconds() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double unix = 1767225600.0) : unix_(unix) {}
  double UnixSeconds() const override { return unix_; }
  double MonotonicSeconds() const override { return mono_; }
  void Advance(double s) { unix_ += s; mono_ += s; }
  void SetUnix(double u) { unix_ = u; }

 private:
  double unix_;
  double mono_ = 0;
};

}  // namespace engine
