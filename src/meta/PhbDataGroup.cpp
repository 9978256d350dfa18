/*
 * Passes a score on with the board's identifier, or drops it silently when no user service is
 * present.
 */
#include "meta/PhbDataGroup.h"

#include "platform/UserSDK.h"
#include "platform/UserSDKMgr.h"

void PhbDataGroup::ReportScore(std::int64_t score) const {
  if (UserSDKMgr::inst && UserSDKMgr::inst->_UserSDK) UserSDKMgr::inst->_UserSDK->ReportScore(score, _Id);
}
