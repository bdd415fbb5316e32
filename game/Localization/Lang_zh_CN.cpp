// Chinese-simplified (zh-CN): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

const Phrase kPhrases[] = {
    {" Coins", " 金币"},
    {"No moves left", "无路可走了"},
    {"Keep going: a free bomb clears room on the board.", "继续游戏：免费炸弹帮你在棋盘上腾出空间。"},
    {"Watch a video", "观看视频"},
    {"Level up!", "升级了！"},
    {"Reward", "奖励"},
    {"Collect", "领取"},
    {"Paused", "已暂停"},
    {"Sound", "音效"},
    {"Music", "音乐"},
    {"Continue", "继续"},
    {"Resume", "继续"},
    {"Home", "主页"},
    {"Leave Ninefold?", "要离开 Ninefold 吗？"},
    {"Your game is saved. Come back soon!", "游戏已保存，欢迎随时回来！"},
    {"Come back soon!", "欢迎随时回来！"},
    {"Stay", "继续玩"},
    {"Quit", "退出"},
    {"No internet connection", "无网络连接"},
    {"Please check your connection and try again.", "请检查网络连接后重试。"},
    {"OK", "确定"},
    {"Score", "得分"},
    {"New best!", "新纪录！"},
    {"Challenge complete!", "挑战完成！"},
    {"Another day, another win.", "又是胜利的一天。"},
    {"So close!", "差一点！"},
    {"The board filled up before 96%.", "还没到 96%，棋盘就满了。"},
    {"New Game", "新游戏"},
    {"Play Again", "再玩一次"},
    {"Daily Challenge", "每日挑战"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "九个格子带有计数器。消除经过这些格子的行或列，让计数器减少。"},
    {"Reach 96% to complete the day.", "达到 96% 即可完成当天挑战。"},
    {"Let's play", "开始吧"},
    {"Out of bombs", "炸弹用完了"},
    {"A bomb clears the area around any cell.", "炸弹可以清除任意格子周围的区域。"},
    {"Tap a cell to use the bomb", "点击格子使用炸弹"},
    {"Combo!", "连击！"},
    {"Version", "版本"},
    {"Your privacy", "您的隐私"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "我们使用一些服务来展示广告，并了解大家如何玩这款游戏。请阅读并接受我们的隐私政策后开始游戏。"},
    {"Privacy Policy", "隐私政策"},
    {"Accept", "接受"},
    {"Loading", "加载中"},
    {"Settings", "设置"},
    {"Notifications", "通知"},
    {"Rate us", "给我们评分"},
    {"Share", "分享"},
    {"Language", "语言"},
    {"Privacy choices", "隐私选项"},
    {"Play", "开始"},
    {"Hex", "六边形"},
    {"Best", "最佳"},
    {"Best Score", "最高分"},
    {"Enjoying Ninefold?", "喜欢 Ninefold 吗？"},
    {"Not really", "不太喜欢"},
    {"Love it!", "很喜欢！"},
    {"Something went wrong", "出了点问题"},
    {"Try now", "立即试玩"},
    {"Later", "以后再说"},
    {"Close", "关闭"},
    {"Level {0}", "第 {0} 级"},
    {"Yes", "是"},
    {"No", "否"},
    {"Try our Sudoku!", "来玩我们的数独吧！"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "来自 Ninefold 团队的轻松数字谜题，免费畅玩。"},
    {"A quick rating in the store helps us a lot. Thank you!", "在应用商店给个评分，对我们帮助很大。谢谢！"},
    {"I like it", "我喜欢"},
    {"Privacy options", "隐私选项"},
    {"The privacy options could not be shown. Please try again later.", "无法显示隐私选项，请稍后再试。"},
    {"Colour symbols", "颜色符号"},
    {"Drop the square to fill the row", "放下方块，填满这一行"},
    {"Now fill the column", "现在填满这一列"},
    {"Fill the 3 × 3 square", "填满这个 3 × 3 方格"},
};

}  // namespace

const LanguagePack& chineseSimplified() {
  static const LanguagePack pack{
      "Chinese-simplified",
      "zh-CN",
      "简体中文",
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
