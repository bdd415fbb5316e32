// Chinese-traditional (zh-TW): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
// In the texts long enough to wrap, U+200B stands between the words: a wrapped line breaks
// between ideographs only there (Chinese has no spaces, and the wrapper no dictionary).
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

const Phrase kPhrases[] = {
    {" Coins", " 金幣"},
    {"No moves left", "無路可走了"},
    {"Keep going: a free bomb clears room on the board.", "繼續\u200B遊戲：\u200B免費\u200B炸彈\u200B幫你\u200B在\u200B棋盤上\u200B騰出\u200B空間。"},
    {"Watch a video", "觀看影片"},
    {"Level up!", "升級了！"},
    {"Reward", "獎勵"},
    {"Collect", "領取"},
    {"Paused", "已暫停"},
    {"Sound", "音效"},
    {"Music", "音樂"},
    {"Continue", "繼續"},
    {"Resume", "繼續"},
    {"Home", "首頁"},
    {"Leave Ninefold?", "要離開 Ninefold 嗎？"},
    {"Your game is saved. Come back soon!", "遊戲\u200B已\u200B儲存，\u200B歡迎\u200B隨時\u200B回來！"},
    {"Come back soon!", "歡迎隨時回來！"},
    {"Stay", "繼續玩"},
    {"Quit", "離開"},
    {"No internet connection", "沒有網路連線"},
    {"Please check your connection and try again.", "請\u200B檢查\u200B網路\u200B連線\u200B後\u200B再試\u200B一次。"},
    {"OK", "確定"},
    {"Score", "分數"},
    {"New best!", "新紀錄！"},
    {"Challenge complete!", "挑戰完成！"},
    {"Another day, another win.", "又是勝利的一天。"},
    {"So close!", "差一點！"},
    {"The board filled up before 96%.", "還沒到 96%，\u200B棋盤\u200B就\u200B滿了。"},
    {"New Game", "新遊戲"},
    {"Play Again", "再玩一次"},
    {"Daily Challenge", "每日挑戰"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "九個\u200B格子\u200B帶有\u200B計數器。\u200B消除\u200B穿過\u200B這些\u200B格子的\u200B直線\u200B或\u200B橫線，\u200B讓\u200B計數器\u200B減少。"},
    {"Reach 96% to complete the day.", "達到 96% 即可\u200B完成\u200B當天\u200B挑戰。"},
    {"Let's play", "開始吧"},
    {"Out of bombs", "炸彈用完了"},
    {"A bomb clears the area around any cell.", "炸彈\u200B可以\u200B清除\u200B任一\u200B格子\u200B周圍的\u200B區域。"},
    {"Tap a cell to use the bomb", "點一下格子使用炸彈"},
    {"Combo!", "連擊！"},
    {"Version", "版本"},
    {"Your privacy", "您的隱私"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "我們\u200B使用\u200B一些\u200B服務\u200B來\u200B顯示\u200B廣告，\u200B並\u200B了解\u200B大家\u200B如何\u200B玩\u200B這款\u200B遊戲。\u200B請\u200B閱讀\u200B並\u200B接受\u200B我們的\u200B隱私權\u200B政策\u200B後\u200B開始\u200B遊戲。"},
    {"Privacy Policy", "隱私權政策"},
    {"Accept", "接受"},
    {"Loading", "載入中"},
    {"Settings", "設定"},
    {"Notifications", "通知"},
    {"Rate us", "為我們評分"},
    {"Share", "分享"},
    {"Language", "語言"},
    {"Privacy choices", "隱私選項"},
    {"Play", "開始"},
    {"Hex", "六角形"},
    {"Best", "最佳"},
    {"Best Score", "最高分"},
    {"Enjoying Ninefold?", "喜歡 Ninefold 嗎？"},
    {"Not really", "不太喜歡"},
    {"Love it!", "很喜歡！"},
    {"Something went wrong", "發生錯誤"},
    {"Try now", "立即試玩"},
    {"Later", "以後再說"},
    {"Close", "關閉"},
    {"Level {0}", "第 {0} 級"},
    {"Yes", "是"},
    {"No", "否"},
    {"Try our Sudoku!", "來玩我們的數獨吧！"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "來自 Ninefold 團隊的\u200B輕鬆\u200B數字\u200B謎題，\u200B免費\u200B暢玩。"},
    {"A quick rating in the store helps us a lot. Thank you!", "在\u200B商店\u200B給個\u200B評分，\u200B對我們\u200B幫助\u200B很大。\u200B謝謝！"},
    {"I like it", "我喜歡"},
    {"Privacy options", "隱私選項"},
    {"The privacy options could not be shown. Please try again later.", "無法\u200B顯示\u200B隱私\u200B選項，\u200B請\u200B稍後\u200B再試。"},
    {"Colour symbols", "顏色符號"},
    {"Drop the square to fill the row", "放下\u200B方塊，\u200B填滿\u200B這一列"},
    {"Now fill the column", "現在填滿這一行"},
    {"Fill the 3 × 3 square", "填滿\u200B這個 3 × 3 方格"},
};

}  // namespace

// The pack and its table are constants with static storage, so callers share one object and may
// keep the reference or its strings without copying or freeing them.
const LanguagePack& chineseTraditional() {
  // Apart from the names and the locale, these values equal those of the Simplified pack, but they
  // are written out here because a pack inherits nothing from another; a change to one doesn't
  // reach the other. Month 12, day 1 gives 12月1日: {m} and {d} supply the digits and the pattern
  // supplies the characters around them. The empty suffix adds nothing after the 1. As a heading
  // the same month is 十二月, from the first list.
  static const LanguagePack pack{
      "Chinese-traditional",
      "zh-TW",
      "繁體中文",
      ",",
      1,
      "{0}%",
      {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"},
      {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
      "{m}月{d}日",
      "{y}年{m}月{d}日",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // Returned by reference because identity matters: languagePacks() stores this address, and a
  // lookup by name hands out the same one.
  return pack;
}

}  // namespace ninefold::lang
