/*
 * An in-memory notification platform: the program's side changes the lists, and the test side
 * reads them back as copies that later calls do not alter.
 */
#pragma once
// Keeps what is scheduled and the registered channels; AddScheduled stands for an earlier run's.
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/INotificationPlatform.h"

namespace sdk {

class NotificationStandIn final : public INotificationPlatform {
 public:
  // Pairs a notification with the channel id given for it; the id that SendNotification answers is
  // not kept here.
  struct ScheduledNotification {
    PlatformNotification notification;
    std::string channelId;
  };

  explicit NotificationStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}

  void CancelAllNotifications() override;
  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int SendNotification(const PlatformNotification& notification, const std::string& channelId) override;

  // Test side.
  std::vector<ScheduledNotification> Scheduled() const;
  std::vector<NotificationChannel> Channels() const;
  void AddScheduled(PlatformNotification notification, std::string channelId);

 private:
  std::shared_ptr<CallJournal> m_Journal;
  // Guards both lists and m_NextId; mutable so that the const readers can lock it.
  mutable std::mutex m_Mutex;
  std::vector<ScheduledNotification> m_Scheduled;
  std::vector<NotificationChannel> m_Channels;
  int m_NextId = 1;
};

}  // namespace sdk
