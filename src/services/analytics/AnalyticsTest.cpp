#include "services/analytics/AnalyticsTest.h"
