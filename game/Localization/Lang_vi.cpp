// Vietnamese (vi-VN): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Supplies the Vietnamese phrase table and wraps it, with the rules for numbers, percentages and
// dates, in the pack that vietnamese() returns. The language list keeps a pointer to that pack,
// and the lookup by name leads to it. The leading space of " Coins" is kept in " xu" because
// showNumber() joins number and suffix with nothing between them: 12760 becomes "12.760 xu".
// Different keys may share a text, as Continue and Resume do here, yet each needs its own row
// because the English text is what identifies it. OK and Combo! have rows too, though their texts
// equal the keys.
const Phrase kPhrases[] = {
    {" Coins", " xu"},
    {"No moves left", "Hết nước đi"},
    {"Keep going: a free bomb clears room on the board.", "Chơi tiếp: bom miễn phí dọn chỗ trên bàn chơi."},
    {"Watch a video", "Xem video"},
    {"Level up!", "Lên cấp!"},
    {"Reward", "Phần thưởng"},
    {"Collect", "Nhận"},
    {"Paused", "Tạm dừng"},
    {"Sound", "Âm thanh"},
    {"Music", "Nhạc nền"},
    {"Continue", "Tiếp tục"},
    {"Resume", "Tiếp tục"},
    {"Home", "Trang chủ"},
    {"Leave Ninefold?", "Thoát Ninefold?"},
    {"Your game is saved. Come back soon!", "Ván chơi đã được lưu. Hẹn sớm gặp lại!"},
    {"Come back soon!", "Hẹn sớm gặp lại!"},
    {"Stay", "Ở lại"},
    {"Quit", "Thoát"},
    {"No internet connection", "Không có kết nối Internet"},
    {"Please check your connection and try again.", "Vui lòng kiểm tra kết nối và thử lại."},
    {"OK", "OK"},
    {"Score", "Điểm"},
    {"New best!", "Kỷ lục mới!"},
    {"Challenge complete!", "Hoàn thành thử thách!"},
    {"Another day, another win.", "Thêm một ngày, thêm một chiến thắng."},
    {"So close!", "Suýt nữa thôi!"},
    {"The board filled up before 96%.", "Bàn chơi đã đầy trước khi đạt 96%."},
    {"New Game", "Ván mới"},
    {"Play Again", "Chơi lại"},
    {"Daily Challenge", "Thử thách hằng ngày"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Chín ô bắt đầu với bộ đếm. Xóa các hàng đi qua những ô đó để giảm số đếm."},
    {"Reach 96% to complete the day.", "Đạt 96% để hoàn thành ngày hôm nay."},
    {"Let's play", "Chơi thôi"},
    {"Out of bombs", "Hết bom"},
    {"A bomb clears the area around any cell.", "Bom xóa sạch vùng xung quanh một ô bất kỳ."},
    {"Tap a cell to use the bomb", "Chạm vào một ô để dùng bom"},
    {"Combo!", "Combo!"},
    {"Version", "Phiên bản"},
    {"Your privacy", "Quyền riêng tư của bạn"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Chúng tôi dùng một số dịch vụ để hiển thị quảng cáo và tìm hiểu cách người chơi trải nghiệm trò chơi. Vui lòng đọc và chấp nhận chính sách bảo mật để bắt đầu chơi."},
    {"Privacy Policy", "Chính sách bảo mật"},
    {"Accept", "Chấp nhận"},
    {"Loading", "Đang tải"},
    {"Settings", "Cài đặt"},
    {"Notifications", "Thông báo"},
    {"Rate us", "Đánh giá"},
    {"Share", "Chia sẻ"},
    {"Language", "Ngôn ngữ"},
    {"Privacy choices", "Lựa chọn quyền riêng tư"},
    {"Play", "Chơi"},
    {"Hex", "Lục giác"},
    {"Best", "Cao nhất"},
    {"Best Score", "Điểm cao nhất"},
    {"Enjoying Ninefold?", "Bạn thích Ninefold chứ?"},
    {"Not really", "Không hẳn"},
    {"Love it!", "Rất thích!"},
    {"Something went wrong", "Đã xảy ra lỗi"},
    {"Try now", "Thử ngay"},
    {"Later", "Để sau"},
    {"Close", "Đóng"},
    {"Level {0}", "Cấp {0}"},
    {"Yes", "Có"},
    {"No", "Không"},
    {"Try our Sudoku!", "Thử Sudoku của chúng tôi!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Trò chơi giải đố số thư giãn từ đội ngũ làm ra Ninefold. Chơi miễn phí."},
    {"A quick rating in the store helps us a lot. Thank you!", "Một đánh giá nhanh trên cửa hàng sẽ giúp chúng tôi rất nhiều. Cảm ơn bạn!"},
    {"I like it", "Tôi thích"},
    {"Privacy options", "Tùy chọn quyền riêng tư"},
    {"The privacy options could not be shown. Please try again later.", "Không thể hiển thị tùy chọn quyền riêng tư. Vui lòng thử lại sau."},
    {"Colour symbols", "Ký hiệu màu"},
    {"Drop the square to fill the row", "Thả ô vuông để lấp đầy hàng"},
    {"Now fill the column", "Giờ hãy lấp đầy cột"},
    {"Fill the 3 × 3 square", "Lấp đầy ô vuông 3 × 3"},
};

}  // namespace

// The table sits in an unnamed namespace, which lets the language files all call theirs kPhrases
// without a clash at link time. This function is the way to reach it from outside, through the
// phrases pointer and its count.
const LanguagePack& vietnamese() {
  // The two month lists differ in the first letter: "Tháng 3" stands alone as a heading, while
  // "tháng 3" goes inside a date. {M} takes the second form, so day 5 of month 3 reads "5 tháng
  // 3", and the full pattern adds a comma and the year. Exchanging the lists would compile and
  // show only as wrong capitals. A minimum of 1 groups four-digit numbers as well, so 1234 becomes
  // 1.234. The sign follows the number, as in 96%.
  static const LanguagePack pack{
      "Vietnamese",
      "vi-VN",
      "Tiếng Việt",
      ".",
      1,
      "{0}%",
      {"Tháng 1", "Tháng 2", "Tháng 3", "Tháng 4", "Tháng 5", "Tháng 6", "Tháng 7", "Tháng 8", "Tháng 9", "Tháng 10", "Tháng 11", "Tháng 12"},
      {"tháng 1", "tháng 2", "tháng 3", "tháng 4", "tháng 5", "tháng 6", "tháng 7", "tháng 8", "tháng 9", "tháng 10", "tháng 11", "tháng 12"},
      "{d} {M}",
      "{d} {M}, {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // The count comes from std::size, so it follows the array: the 73 rows give 73, and a row added
  // to the table needs no second edit.
  return pack;
}

}  // namespace ninefold::lang
