/*
 * Keeps scheduled notifications and channels in two lists under one mutex. Calls from the program
 * are journaled before the lists change, while the test side reads copies and can add entries
 * without a journal line.
 */
#include "platform/sdk/NotificationStandIn.h"

#include <algorithm>

namespace sdk {

void NotificationStandIn::CancelAllNotifications() {
  m_Journal->Append(CallLine("Notifications", "CancelAllNotifications").str());
  std::lock_guard lock(m_Mutex);
  // m_NextId is left alone, so ids are not reused: after sends answered 1 and 2 and a cancel, the
  // next send answers 3.
  m_Scheduled.clear();
}

void NotificationStandIn::RegisterNotificationChannel(const NotificationChannel& channel) {
  m_Journal->Append(CallLine("Notifications", "RegisterNotificationChannel").Text(channel.id).str());
  std::lock_guard lock(m_Mutex);
  // Registering an id again replaces the earlier channel and moves it to the end of the list, so
  // each id appears once.
  std::erase_if(m_Channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
  m_Channels.push_back(channel);
}

int NotificationStandIn::SendNotification(const PlatformNotification& notification, const std::string& channelId) {
  m_Journal->Append(CallLine("Notifications", "SendNotification")
                        .Text(notification.title)
                        .I32(notification.number)
                        .Text(channelId)
                        .str());
  std::lock_guard lock(m_Mutex);
  m_Scheduled.push_back({notification, channelId});
  return m_NextId++;
}

std::vector<NotificationStandIn::ScheduledNotification> NotificationStandIn::Scheduled() const {
  std::lock_guard lock(m_Mutex);
  return m_Scheduled;
}

std::vector<NotificationChannel> NotificationStandIn::Channels() const {
  std::lock_guard lock(m_Mutex);
  return m_Channels;
}

// Uses up no id and writes no journal line, so the program's own first send still answers 1.
void NotificationStandIn::AddScheduled(PlatformNotification notification, std::string channelId) {
  std::lock_guard lock(m_Mutex);
  m_Scheduled.push_back({std::move(notification), std::move(channelId)});
}

}  // namespace sdk
