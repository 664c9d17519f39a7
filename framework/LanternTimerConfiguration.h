#pragma once
// The settings of one persistent timer: its length and how it behaves at its end. Data
// that designers set; the defaults are those of a newly made asset.
namespace castra {

struct LanternTimerConfiguration {
  float time = 0;           // the timer's length, seconds
  bool loop = false;        // restart and announce onLoop each time the end is reached
  bool clamped = true;      // keep the value within 0..time
  bool stopOnFinish = true; // a non-looping timer stops at its end
  bool countdown = false;   // count from time down to 0; otherwise from 0 up to time
};

}  // namespace castra
