// Chinese-traditional (zh-TW): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

const Phrase kPhrases[] = {
    {" Coins", " 金幣"},
    {"No moves left", "無路可走了"},
    {"Keep going: a free bomb clears room on the board.", "繼續遊戲：免費炸彈幫你在棋盤上騰出空間。"},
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
    {"Your game is saved. Come back soon!", "遊戲已儲存，歡迎隨時回來！"},
    {"Come back soon!", "歡迎隨時回來！"},
    {"Stay", "繼續玩"},
    {"Quit", "離開"},
    {"No internet connection", "沒有網路連線"},
    {"Please check your connection and try again.", "請檢查網路連線後再試一次。"},
    {"OK", "確定"},
    {"Score", "分數"},
    {"New best!", "新紀錄！"},
    {"Challenge complete!", "挑戰完成！"},
    {"Another day, another win.", "又是勝利的一天。"},
    {"So close!", "差一點！"},
    {"The board filled up before 96%.", "還沒到 96%，棋盤就滿了。"},
    {"New Game", "新遊戲"},
    {"Play Again", "再玩一次"},
    {"Daily Challenge", "每日挑戰"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "九個格子帶有計數器。消除穿過這些格子的直線或橫線，讓計數器減少。"},
    {"Reach 96% to complete the day.", "達到 96% 即可完成當天挑戰。"},
    {"Let's play", "開始吧"},
    {"Out of bombs", "炸彈用完了"},
    {"A bomb clears the area around any cell.", "炸彈可以清除任一格子周圍的區域。"},
    {"Tap a cell to use the bomb", "點一下格子使用炸彈"},
    {"Combo!", "連擊！"},
    {"Version", "版本"},
    {"Your privacy", "您的隱私"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "我們使用一些服務來顯示廣告，並了解大家如何玩這款遊戲。請閱讀並接受我們的隱私權政策後開始遊戲。"},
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
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "來自 Ninefold 團隊的輕鬆數字謎題，免費暢玩。"},
    {"A quick rating in the store helps us a lot. Thank you!", "在商店給個評分，對我們幫助很大。謝謝！"},
    {"I like it", "我喜歡"},
    {"Privacy options", "隱私選項"},
    {"The privacy options could not be shown. Please try again later.", "無法顯示隱私選項，請稍後再試。"},
    {"Colour symbols", "顏色符號"},
    {"Drop the square to fill the row", "放下方塊，填滿這一列"},
    {"Now fill the column", "現在填滿這一行"},
    {"Fill the 3 × 3 square", "填滿這個 3 × 3 方格"},
};

}  // namespace

const LanguagePack& chineseTraditional() {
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
  return pack;
}

}  // namespace ninefold::lang
