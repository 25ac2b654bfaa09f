# Writes the two language files, res/locales/en.xml and res/locales/kr.xml, as XML
# property lists from the text table below (one place to edit both languages). Ellipses are
# written as three full stops: the font draws U+2026 as centred dots.
import os
import sys
from xml.sax.saxutils import escape

# key: (English, Korean). "share_message" follows the number of cleared levels ("%d %s").
TEXTS = {
    "button_ok": ("OK", "확인"),
    "button_cancel": ("Cancel", "취소"),
    "button_yes": ("Yes", "예"),
    "button_no": ("No", "아니요"),
    "button_close": ("Close", "닫기"),
    "message_quit": ("Do you want to quit Mirrowend?", "게임을 종료할까요?"),
    "message_exit": ("Leave this level? The path you have drawn will be lost.",
                     "이 레벨에서 나갈까요? 지금까지 그린 길은 사라져요."),
    "message_clear_prevlevel": ("This level is still locked. Clear the previous level first.",
                                "아직 잠긴 레벨이에요. 이전 레벨을 먼저 깨 주세요."),
    "message_clear_alllevel": ("You have cleared every level! New levels are on the way.",
                               "모든 레벨을 깼어요! 새로운 레벨이 곧 찾아올 거예요."),
    "button_start": ("Start", "시작"),
    "button_music": ("Music", "배경음악"),
    "button_sound": ("Sound", "효과음"),
    "button_leaderboard": ("Leaderboard", "순위표"),
    "button_share": ("Share", "공유하기"),
    "button_rate": ("Rate the game", "평가하기"),
    "button_exit": ("Leave level", "레벨 나가기"),
    "share_message": ("\u2014 that's how many Mirrowend levels I have cleared. Can you beat it?",
                      "레벨 돌파! Mirrowend에서 제 기록에 도전해 보세요."),
    "help_black_default": (
        "Draw one path through every tile, stepping up, down, left or right, and pass the numbers "
        "in order: 1, 2, 3... Tiles marked with a cross are blocked.",
        "위아래, 좌우로 움직여 모든 타일을 지나는 길을 하나 그리세요. 숫자는 1, 2, 3... 순서대로 "
        "지나야 하고, X 표시 타일로는 갈 수 없어요."),
    "help_black_hidden": (
        "A ? tile hides a number: it always counts as the next number in line. Pass it when that "
        "number is due and carry on from there.",
        "? 타일에는 숫자가 숨어 있어요. 언제나 다음 차례의 숫자로 치니, 그 숫자를 지날 때가 되면 "
        "지나가세요."),
    "help_black_arrow": (
        "An arrow tile decides where the path goes next: leave it in the direction it points.",
        "화살표 타일에서는 화살표가 가리키는 방향으로만 나갈 수 있어요."),
    "help_numberlink_default": (
        "Join every tile in one path whose numbers repeat in order, like 1, 2, 3, 1, 2, 3... "
        "Diagonal steps are allowed, but they may not cross your path.",
        "숫자가 1, 2, 3, 1, 2, 3... 처럼 순서대로 되풀이되도록 모든 타일을 한 길로 이으세요. "
        "대각선으로도 갈 수 있지만, 이미 그린 길을 가로지를 수는 없어요."),
    "help_numberlink_onelink": (
        "Tiles shrink away once the path leaves them. Keep the order of the numbers in mind and "
        "cover every tile.",
        "길이 지나간 타일은 작아져 사라져요. 숫자의 순서를 기억하며 모든 타일을 이어 보세요."),
    "help_numberlink_hidden": (
        "The even numbers are hidden behind ? tiles. Work them out from the order and keep the "
        "path going.",
        "짝수는 ? 타일 뒤에 숨어 있어요. 숫자의 순서로 짐작하며 길을 이어 가세요."),
    "help_varavave_default": (
        "Start on any tile and draw one path that covers every tile, stepping up, down, left or right.",
        "아무 타일에서나 시작해 위아래, 좌우로 움직이며 모든 타일을 지나는 길을 그리세요."),
    "help_varavave_collapse": (
        "A tile's colour says how often to cross it: orange once, pink twice, blue three times, green "
        "four. You can't step straight back onto the tile you just left.",
        "타일의 색은 지나야 할 횟수예요. 주황은 한 번, 분홍은 두 번, 파랑은 세 번, 초록은 네 번이에요. "
        "방금 지나온 타일로 바로 되돌아갈 수는 없어요."),
}


def plist(column):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
    ]
    for key, texts in TEXTS.items():
        lines.append("  <key>%s</key>" % escape(key))
        lines.append("  <string>%s</string>" % escape(texts[column]))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for column, name in ((0, "en.xml"), (1, "kr.xml")):
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(plist(column))
    print("locales en.xml kr.xml, %d keys each" % len(TEXTS))


if __name__ == "__main__":
    main()
