// Analytics: the client interface, its headless and desktop clients, and the facade.
#pragma once

#include "platform/analytics/analytics_client.h"
#include "platform/analytics/analytics_facade.h"
#include "platform/analytics/jsonl_analytics.h"
#include "platform/analytics/recording_analytics.h"
