// The system's non-client metrics as the bar library reads them. Under Wine
// each read measures the metrics' fonts again; one change of a manager's fonts
// needs them several times, so a scope keeps the first read until it ends.
#pragma once
#include <windows.h>

// While one lives (nested ones too), dxBarNonClientMetrics answers the first read.
class TdxBarMetricsScope {
 public:
  TdxBarMetricsScope();
  ~TdxBarMetricsScope();
  TdxBarMetricsScope(const TdxBarMetricsScope&) = delete;
  TdxBarMetricsScope& operator=(const TdxBarMetricsScope&) = delete;
};

NONCLIENTMETRICSW dxBarNonClientMetrics();
