# Writes the language files, res/locales/CODE.xml, as XML property lists from the text table
# below (one place to edit every language). A new language is a column here, its code in
# LANGUAGES and its entry in the game's language list.
#
# Conventions of the table:
# - "~" is a no-break space: it keeps a number word with what it counts ("한~번", "dos~veces"),
#   where the line breaker cannot know they belong together. Digits keep their counters and runs
#   such as "1, 2, 3" stay together by themselves.
# - French gets its no-break spaces before ? ! : ; and inside guillemets from french_spacing().
# - The Latin and Korean texts write an ellipsis as three full stops (the text font draws U+2026
#   as centred dots); Chinese and Japanese use their own "…" and "……", which their font draws
#   as those languages expect.
# - "text_font" and "language_tag" are not texts: the font each language's texts are drawn in,
#   and the language they are written in as a BCP 47 tag (the browser page matches it against
#   navigator.languages to load that font before the first frame).
#
# Glossaries: the game's words, the same everywhere in a language.
#   en  path · tile · level · number · clear (a level) · leave (a level) · locked
#   kr  길 · 타일 · 레벨 · 숫자 · 깨다 · 나가다 · 잠긴
#   ja  ルート · マス · レベル · 数字 · クリア · やめる · ロック
#   zh  路线 · 格子 · 关卡 (关) · 数字 · 通过 · 退出 · 未解锁
#   es  camino · casilla · nivel · número · superar · salir · bloqueado
#   pt  caminho · casa · fase · número · passar (de fase) · sair · bloqueada   (Brazilian usage)
#   fr  chemin · case · niveau · nombre · réussir · quitter · verrouillé        (tutoiement)
#   de  Weg · Feld · Level (das) · Zahl · schaffen · verlassen · gesperrt        (du)
import os
import re
import sys
from xml.sax.saxutils import escape

# The file codes, in the order the game offers them.
LANGUAGES = ["en", "kr", "ja", "zh", "es", "pt", "fr", "de"]
TAGS = {"en": "en", "kr": "ko", "ja": "ja", "zh": "zh-Hans", "es": "es", "pt": "pt-BR", "fr": "fr", "de": "de"}

LATIN_FONT = "res/fonts/AuctionGothic_Bold.ttf"
# The game font lacks "ã" and "õ": Portuguese is drawn in the Latin of the CJK font, which matches
# its weight.
FONTS = {
    "pt": "res/fonts/TextPortuguese_Bold.otf",
    "ja": "res/fonts/TextJapanese_Bold.otf",
    "zh": "res/fonts/TextChinese_Bold.otf",
}

# key: {code: text}. "share_message" follows the number of cleared levels ("%d %s").
TEXTS = {
    "language_name": {
        "en": "English", "kr": "한국어", "ja": "日本語", "zh": "简体中文", "es": "Español",
        "pt": "Português (Brasil)", "fr": "Français", "de": "Deutsch"},
    "button_ok": {
        "en": "OK", "kr": "확인", "ja": "OK", "zh": "确定", "es": "Aceptar", "pt": "OK", "fr": "OK",
        "de": "OK"},
    "button_cancel": {
        "en": "Cancel", "kr": "취소", "ja": "キャンセル", "zh": "取消", "es": "Cancelar", "pt": "Cancelar",
        "fr": "Annuler", "de": "Abbrechen"},
    "button_yes": {
        "en": "Yes", "kr": "예", "ja": "はい", "zh": "是", "es": "Sí", "pt": "Sim", "fr": "Oui", "de": "Ja"},
    "button_no": {
        "en": "No", "kr": "아니요", "ja": "いいえ", "zh": "否", "es": "No", "pt": "Não", "fr": "Non",
        "de": "Nein"},
    "button_close": {
        "en": "Close", "kr": "닫기", "ja": "閉じる", "zh": "关闭", "es": "Cerrar", "pt": "Fechar",
        "fr": "Fermer", "de": "Schließen"},
    "message_quit": {
        "en": "Do you want to quit Mirrowend?",
        "kr": "게임을 종료할까요?",
        "ja": "Mirrowendを終了しますか？",
        "zh": "要退出 Mirrowend 吗？",
        "es": "¿Quieres salir de Mirrowend?",
        "pt": "Quer sair do Mirrowend?",
        "fr": "Tu veux quitter Mirrowend ?",
        "de": "Möchtest du Mirrowend beenden?"},
    "message_exit": {
        "en": "Leave this level? The path you have drawn will be lost.",
        "kr": "이 레벨에서 나갈까요? 지금까지 그린 길은 사라져요.",
        "ja": "このレベルをやめますか？描いたルートは消えます。",
        "zh": "要退出本关吗？已画的路线将会消失。",
        "es": "¿Salir de este nivel? Perderás el camino que has trazado.",
        "pt": "Sair desta fase? O caminho que você traçou será perdido.",
        "fr": "Quitter ce niveau ? Le chemin tracé sera perdu.",
        "de": "Dieses Level verlassen? Dein gezeichneter Weg geht verloren."},
    "message_clear_prevlevel": {
        "en": "This level is still locked. Clear the previous level first.",
        "kr": "아직 잠긴 레벨이에요. 이전 레벨을 먼저 깨 주세요.",
        "ja": "このレベルはまだロックされています。先に前のレベルをクリアしてください。",
        "zh": "本关尚未解锁。请先通过上一关。",
        "es": "Este nivel aún está bloqueado. Supera antes el nivel anterior.",
        "pt": "Esta fase ainda está bloqueada. Passe primeiro da fase anterior.",
        "fr": "Ce niveau est encore verrouillé. Réussis d'abord le niveau précédent.",
        "de": "Dieses Level ist noch gesperrt. Schaffe zuerst das vorige Level."},
    "message_clear_alllevel": {
        "en": "You have cleared every level! New levels are on the way.",
        "kr": "모든 레벨을 깼어요! 새로운 레벨이 곧 찾아올 거예요.",
        "ja": "すべてのレベルをクリアしました！新しいレベルをお楽しみに。",
        "zh": "你已通过所有关卡！新关卡即将到来。",
        "es": "¡Has superado todos los niveles! Pronto llegarán niveles nuevos.",
        "pt": "Você passou de todas as fases! Novas fases estão a caminho.",
        "fr": "Tu as réussi tous les niveaux ! De nouveaux niveaux arrivent bientôt.",
        "de": "Du hast alle Level geschafft! Neue Level sind schon unterwegs."},
    "result_cleared": {
        "en": "Cleared", "kr": "클리어", "ja": "クリア", "zh": "通过", "es": "Superado", "pt": "Fase concluída",
        "fr": "Réussi", "de": "Geschafft"},
    "result_time": {
        "en": "Time", "kr": "시간", "ja": "タイム", "zh": "用时", "es": "Tiempo", "pt": "Tempo", "fr": "Temps",
        "de": "Zeit"},
    "result_steps": {
        "en": "Steps", "kr": "이동 수", "ja": "手数", "zh": "步数", "es": "Pasos", "pt": "Passos", "fr": "Coups",
        "de": "Züge"},
    "result_best": {
        "en": "Best", "kr": "최고 기록", "ja": "ベスト", "zh": "最佳", "es": "Mejor", "pt": "Melhor", "fr": "Record",
        "de": "Bestwert"},
    "records_title": {
        "en": "Records", "kr": "기록", "ja": "記録", "zh": "记录", "es": "Récords", "pt": "Recordes",
        "fr": "Records", "de": "Rekorde"},
    "records_cleared": {
        "en": "Levels cleared", "kr": "깬 레벨", "ja": "クリアしたレベル", "zh": "已通过关卡", "es": "Niveles superados",
        "pt": "Fases passadas", "fr": "Niveaux réussis", "de": "Geschaffte Level"},
    "records_time_played": {
        "en": "Time played", "kr": "플레이 시간", "ja": "プレイ時間", "zh": "游戏时长", "es": "Tiempo de juego",
        "pt": "Tempo de jogo", "fr": "Temps de jeu", "de": "Spielzeit"},
    "records_level": {
        "en": "Level", "kr": "레벨", "ja": "レベル", "zh": "关卡", "es": "Nivel", "pt": "Fase", "fr": "Niveau",
        "de": "Level"},
    "records_none": {
        "en": "Clear a level to set your first record.", "kr": "레벨을 깨면 첫 기록이 남아요.",
        "ja": "レベルをクリアすると、最初の記録が残ります。", "zh": "通过一关，留下你的第一条记录。",
        "es": "Supera un nivel para lograr tu primer récord.", "pt": "Passe de fase para fazer seu primeiro recorde.",
        "fr": "Réussis un niveau pour établir ton premier record.", "de": "Schaff ein Level für deinen ersten Rekord."},
    # The "make a puzzle" panel, and the code of a board made on the device.
    "button_puzzle": {
        "en": "Make a puzzle", "kr": "퍼즐 만들기", "ja": "パズルを作る", "zh": "制作谜题", "es": "Crear un puzle",
        "pt": "Criar um quebra-cabeça", "fr": "Créer un puzzle", "de": "Rätsel erstellen"},
    "puzzle_size": {
        "en": "Size", "kr": "크기", "ja": "サイズ", "zh": "大小", "es": "Tamaño", "pt": "Tamanho", "fr": "Taille",
        "de": "Größe"},
    "puzzle_band_0": {
        "en": "Easy", "kr": "쉬움", "ja": "かんたん", "zh": "简单", "es": "Fácil", "pt": "Fácil", "fr": "Facile",
        "de": "Leicht"},
    "puzzle_band_1": {
        "en": "Medium", "kr": "보통", "ja": "ふつう", "zh": "中等", "es": "Medio", "pt": "Médio", "fr": "Moyen",
        "de": "Mittel"},
    "puzzle_band_2": {
        "en": "Hard", "kr": "어려움", "ja": "むずかしい", "zh": "困难", "es": "Difícil", "pt": "Difícil",
        "fr": "Difficile", "de": "Schwer"},
    "puzzle_make": {
        "en": "New puzzle", "kr": "새 퍼즐", "ja": "新しいパズル", "zh": "新谜题", "es": "Nuevo puzle",
        "pt": "Novo quebra-cabeça", "fr": "Nouveau puzzle", "de": "Neues Rätsel"},
    "puzzle_code_prompt": {
        "en": "Type a code", "kr": "코드를 입력하세요", "ja": "コードを入力", "zh": "输入代码", "es": "Escribe un código",
        "pt": "Digite um código", "fr": "Tape un code", "de": "Code eingeben"},
    "puzzle_code": {
        "en": "Code", "kr": "코드", "ja": "コード", "zh": "代码", "es": "Código", "pt": "Código", "fr": "Code",
        "de": "Code"},
    "puzzle_code_bad": {
        "en": "No puzzle has this code:", "kr": "이 코드의 퍼즐은 없어요:", "ja": "このコードのパズルはありません：",
        "zh": "没有这个代码的谜题：", "es": "Ningún puzle tiene este código:",
        "pt": "Nenhum quebra-cabeça tem este código:", "fr": "Aucun puzzle n'a ce code :",
        "de": "Kein Rätsel hat diesen Code:"},
    "message_puzzle_failed": {
        "en": "This puzzle could not be made.", "kr": "이 퍼즐을 만들지 못했어요.", "ja": "このパズルは作れませんでした。",
        "zh": "无法制作这个谜题。", "es": "No se pudo crear este puzle.",
        "pt": "Não foi possível criar este quebra-cabeça.", "fr": "Ce puzzle n'a pas pu être créé.",
        "de": "Dieses Rätsel ließ sich nicht erstellen."},
    "daily": {
        "en": "Daily", "kr": "데일리", "ja": "デイリー", "zh": "每日", "es": "Diario", "pt": "Diário",
        "fr": "Du jour", "de": "Täglich"},
    "daily_title": {
        "en": "Puzzle of the day", "kr": "오늘의 퍼즐", "ja": "今日のパズル", "zh": "每日谜题", "es": "Puzle del día",
        "pt": "Desafio do dia", "fr": "Énigme du jour", "de": "Rätsel des Tages"},
    "daily_streak": {
        "en": "Streak", "kr": "연속", "ja": "連続", "zh": "连续", "es": "Racha", "pt": "Sequência", "fr": "Série",
        "de": "Serie"},
    "daily_best_streak": {
        "en": "Best streak", "kr": "최고 연속", "ja": "最高連続", "zh": "最长连续", "es": "Mejor racha",
        "pt": "Melhor sequência", "fr": "Meilleure série", "de": "Beste Serie"},
    "daily_share": {
        "en": "Mirrowend puzzle of {date}: {family}, {size}, solved in {time}. Streak: {streak} days.",
        "kr": "Mirrowend {date} 퍼즐: {family}, {size}, {time}에 풀었어요. 연속 {streak}일.",
        "ja": "Mirrowend {date}のパズル：{family}、{size}を{time}でクリア。{streak}日連続。",
        "zh": "Mirrowend {date}谜题：{family}，{size}，用时{time}。连续{streak}天。",
        "es": "Puzle de Mirrowend del {date}: {family}, {size}, resuelto en {time}. Racha: {streak}~días.",
        "pt": "Desafio Mirrowend de {date}: {family}, {size}, resolvido em {time}. Sequência: {streak}~dias.",
        "fr": "Énigme Mirrowend du {date} : {family}, {size}, résolue en {time}. Série : {streak}~jours.",
        "de": "Mirrowend-Rätsel vom {date}: {family}, {size}, gelöst in {time}. Serie: {streak}~Tage."},
    "family_Black": {
        "en": "Numbers in order", "kr": "순서대로 숫자", "ja": "数字を順番に", "zh": "按顺序的数字",
        "es": "Números en orden", "pt": "Números em ordem", "fr": "Nombres dans l'ordre", "de": "Zahlen der Reihe nach"},
    "family_Numberlink": {
        "en": "Repeating numbers", "kr": "되풀이되는 숫자", "ja": "くり返す数字", "zh": "循环的数字",
        "es": "Números que se repiten", "pt": "Números que se repetem", "fr": "Nombres qui se répètent",
        "de": "Wiederkehrende Zahlen"},
    "family_Varavave": {
        "en": "Coloured tiles", "kr": "색깔 타일", "ja": "色つきのマス", "zh": "彩色格子", "es": "Casillas de colores",
        "pt": "Casas coloridas", "fr": "Cases colorées", "de": "Farbige Felder"},
    "family_Tower": {
        "en": "Towers", "kr": "탑", "ja": "タワー", "zh": "塔", "es": "Torres", "pt": "Torres", "fr": "Tours",
        "de": "Türme"},
    "button_start": {
        "en": "Start", "kr": "시작", "ja": "スタート", "zh": "开始", "es": "Empezar", "pt": "Começar",
        "fr": "Jouer", "de": "Los geht's"},
    "button_music": {
        "en": "Music", "kr": "배경음악", "ja": "BGM", "zh": "音乐", "es": "Música", "pt": "Música",
        "fr": "Musique", "de": "Musik"},
    "button_sound": {
        "en": "Sound", "kr": "효과음", "ja": "効果音", "zh": "音效", "es": "Sonido", "pt": "Som",
        "fr": "Son", "de": "Sound"},
    "button_leaderboard": {
        "en": "Leaderboard", "kr": "순위표", "ja": "ランキング", "zh": "排行榜", "es": "Clasificación",
        "pt": "Ranking", "fr": "Classement", "de": "Bestenliste"},
    "button_share": {
        "en": "Share", "kr": "공유하기", "ja": "シェア", "zh": "分享", "es": "Compartir",
        "pt": "Compartilhar", "fr": "Partager", "de": "Teilen"},
    "button_rate": {
        "en": "Rate the game", "kr": "평가하기", "ja": "評価する", "zh": "给游戏评分", "es": "Valorar el juego",
        "pt": "Avaliar o jogo", "fr": "Noter le jeu", "de": "Spiel bewerten"},
    "button_exit": {
        "en": "Leave level", "kr": "레벨 나가기", "ja": "レベルをやめる", "zh": "退出关卡", "es": "Salir del nivel",
        "pt": "Sair da fase", "fr": "Quitter le niveau", "de": "Level verlassen"},
    # After the number, so that it reads alike for one level and for many.
    "share_message": {
        "en": "\u2014 that's how many Mirrowend levels I have cleared. Can you beat it?",
        "kr": "레벨 돌파! Mirrowend에서 제 기록에 도전해 보세요.",
        "ja": "\u2014 Mirrowendでクリアしたレベルの数です。この記録を超えられる？",
        "zh": "\u2014\u2014 这是我在 Mirrowend 通过的关卡数。你能超过我吗？",
        "es": "\u2014 esos son los niveles de Mirrowend que he superado. ¿Puedes superarme?",
        "pt": "\u2014 foi quantas fases do Mirrowend eu já passei. Consegue me superar?",
        "fr": "\u2014 c'est le nombre de niveaux de Mirrowend que j'ai réussis. Tu peux faire mieux ?",
        "de": "\u2013 so viele Mirrowend-Level habe ich geschafft. Schaffst du mehr?"},
    # Before the first clear, an invitation rather than a score of nothing.
    "share_message_first": {
        "en": "Mirrowend: one path through every tile. Can you clear the first level?",
        "kr": "Mirrowend: 길 하나로 모든 타일을 지나 보세요. 첫 레벨, 깰 수 있나요?",
        "ja": "Mirrowend：1本のルートですべてのマスを通ろう。最初のレベル、クリアできる？",
        "zh": "Mirrowend：用一条路线经过所有格子。你能通过第一关吗？",
        "es": "Mirrowend: un solo camino por todas las casillas. ¿Puedes superar el primer nivel?",
        "pt": "Mirrowend: um só caminho por todas as casas. Você consegue passar da primeira fase?",
        "fr": "Mirrowend : un seul chemin par toutes les cases. Tu peux réussir le premier niveau ?",
        "de": "Mirrowend: ein Weg durch jedes Feld. Schaffst du das erste Level?"},
    # Spoken, not drawn: what a screen reader says ({level}, {family} and {percent} are filled in).
    "spoken_map": {
        "en": "Level map. Level {level} is next.", "kr": "레벨 지도. 다음은 레벨 {level}입니다.",
        "ja": "レベルマップ。次はレベル{level}です。", "zh": "关卡地图。下一关是第{level}关。",
        "es": "Mapa de niveles. El siguiente es el nivel {level}.",
        "pt": "Mapa de fases. A próxima é a fase {level}.",
        "fr": "Carte des niveaux. Prochain niveau : {level}.", "de": "Levelkarte. Als Nächstes: Level {level}."},
    "spoken_level": {
        "en": "Level {level}: {family}.", "kr": "레벨 {level}: {family}.", "ja": "レベル{level}：{family}。",
        "zh": "第{level}关：{family}。", "es": "Nivel {level}: {family}.", "pt": "Fase {level}: {family}.",
        "fr": "Niveau {level} : {family}.", "de": "Level {level}: {family}."},
    "spoken_family_black": {
        "en": "numbers in order", "kr": "숫자 차례대로", "ja": "数字を順番に", "zh": "按顺序经过数字",
        "es": "números en orden", "pt": "números em ordem", "fr": "nombres dans l'ordre",
        "de": "Zahlen der Reihe nach"},
    "spoken_family_numberlink": {
        "en": "repeating numbers", "kr": "반복되는 숫자", "ja": "くり返す数字", "zh": "循环的数字",
        "es": "números que se repiten", "pt": "números que se repetem", "fr": "nombres qui se répètent",
        "de": "wiederkehrende Zahlen"},
    "spoken_family_varavave": {
        "en": "cover every tile", "kr": "모든 타일 채우기", "ja": "すべてのマスを埋める", "zh": "填满所有格子",
        "es": "cubre todas las casillas", "pt": "cubra todas as casas", "fr": "couvrir toutes les cases",
        "de": "jedes Feld abdecken"},
    "spoken_progress": {
        "en": "{percent} percent joined.", "kr": "{percent}퍼센트 연결했습니다.",
        "ja": "{percent}パーセントつながりました。", "zh": "已连接百分之{percent}。",
        "es": "{percent} por ciento unido.", "pt": "{percent} por cento ligado.",
        "fr": "{percent} pour cent relié.", "de": "{percent} Prozent verbunden."},
    "spoken_refused": {
        "en": "That step is not allowed.", "kr": "그쪽으로는 갈 수 없습니다.", "ja": "そこへは進めません。",
        "zh": "不能走这一步。", "es": "Ese paso no está permitido.", "pt": "Esse passo não é permitido.",
        "fr": "Ce pas n'est pas permis.", "de": "Dieser Schritt ist nicht erlaubt."},
    "spoken_puzzle": {
        "en": "Puzzle {code}: {family}.", "kr": "퍼즐 {code}: {family}.", "ja": "パズル{code}：{family}。",
        "zh": "谜题{code}：{family}。", "es": "Puzle {code}: {family}.", "pt": "Quebra-cabeça {code}: {family}.",
        "fr": "Puzzle {code} : {family}.", "de": "Rätsel {code}: {family}."},
    "spoken_puzzle_cleared": {
        "en": "Puzzle {code} cleared!", "kr": "퍼즐 {code} 클리어!", "ja": "パズル{code}クリア！", "zh": "谜题{code}通过！",
        "es": "¡Puzle {code} superado!", "pt": "Quebra-cabeça {code} concluído!", "fr": "Puzzle {code} réussi !",
        "de": "Rätsel {code} geschafft!"},
    "spoken_puzzle_panel": {
        "en": "Make a puzzle. Pick a family, a size and a difficulty, or type a code and press Enter.",
        "kr": "퍼즐 만들기. 종류와 크기, 난이도를 고르거나 코드를 입력하고 Enter를 누르세요.",
        "ja": "パズルを作る。種類、サイズ、難しさを選ぶか、コードを入力してEnterを押してください。",
        "zh": "制作谜题。选择种类、大小和难度，或输入代码后按回车键。",
        "es": "Crear un puzle. Elige un tipo, un tamaño y una dificultad, o escribe un código y pulsa Intro.",
        "pt": "Criar um quebra-cabeça. Escolha um tipo, um tamanho e uma dificuldade, ou digite um código e "
              "aperte Enter.",
        "fr": "Créer un puzzle. Choisis un type, une taille et une difficulté, ou tape un code et appuie sur Entrée.",
        "de": "Rätsel erstellen. Wähle eine Art, eine Größe und eine Schwierigkeit, oder gib einen Code ein und "
              "drück Enter."},
    "spoken_puzzle_refused": {
        "en": "No puzzle has the code {code}.", "kr": "코드 {code}의 퍼즐은 없어요.", "ja": "コード{code}のパズルはありません。",
        "zh": "没有代码为{code}的谜题。", "es": "Ningún puzle tiene el código {code}.",
        "pt": "Nenhum quebra-cabeça tem o código {code}.", "fr": "Aucun puzzle n'a le code {code}.",
        "de": "Kein Rätsel hat den Code {code}."},
    "spoken_daily": {
        "en": "Puzzle of {date}: {family}.", "kr": "{date} 퍼즐: {family}.", "ja": "{date}のパズル：{family}。",
        "zh": "{date}的谜题：{family}。", "es": "Puzle del {date}: {family}.", "pt": "Desafio de {date}: {family}.",
        "fr": "Énigme du {date} : {family}.", "de": "Rätsel vom {date}: {family}."},
    "spoken_daily_cleared": {
        "en": "Puzzle of {date} solved!", "kr": "{date} 퍼즐을 풀었어요!", "ja": "{date}のパズルをクリア！",
        "zh": "{date}的谜题已解开！", "es": "¡Puzle del {date} resuelto!", "pt": "Desafio de {date} resolvido!",
        "fr": "Énigme du {date} résolue !", "de": "Rätsel vom {date} gelöst!"},
    "spoken_cleared": {
        "en": "Level {level} cleared!", "kr": "레벨 {level} 클리어!", "ja": "レベル{level}クリア！",
        "zh": "第{level}关通过！", "es": "¡Nivel {level} superado!", "pt": "Fase {level} concluída!",
        "fr": "Niveau {level} réussi !", "de": "Level {level} geschafft!"},
    "spoken_options": {
        "en": "Options.", "kr": "옵션.", "ja": "オプション。", "zh": "选项。", "es": "Opciones.",
        "pt": "Opções.", "fr": "Options.", "de": "Optionen."},
    "spoken_help": {
        "en": "How to play.", "kr": "게임 방법.", "ja": "遊び方。", "zh": "玩法说明。", "es": "Cómo se juega.",
        "pt": "Como jogar.", "fr": "Comment jouer.", "de": "So wird gespielt."},
    "help_black_default": {
        "en": "Draw one path through every tile, stepping up, down, left or right, and pass the numbers "
              "in order: 1, 2, 3... Tiles marked with a cross are blocked.",
        "kr": "위아래, 좌우로 움직여 모든 타일을 지나는 길을 하나 그리세요. 숫자는 1, 2, 3... 순서대로 "
              "지나야 하고, X 표시 타일로는 갈 수 없어요.",
        "ja": "上下左右に進んで、すべてのマスを通るルートを1本描きましょう。数字は1、2、3…の順に通ります。"
              "×印のマスには入れません。",
        "zh": "上下左右移动，画出一条经过所有格子的路线，并按1、2、3……的顺序经过数字。标有叉号的格子不能通过。",
        "es": "Traza un camino que pase por todas las casillas, hacia arriba, abajo o a los lados, y pasa "
              "por los números en orden: 1, 2, 3... Las casillas con cruz están bloqueadas.",
        "pt": "Trace um caminho que passe por todas as casas, para cima, para baixo ou para os lados, e "
              "pelos números em ordem: 1, 2, 3... Casas com X estão bloqueadas.",
        "fr": "Trace un chemin qui passe par toutes les cases, vers le haut, le bas ou les côtés, et par "
              "les nombres dans l'ordre : 1, 2, 3... Les cases avec une croix sont bloquées.",
        "de": "Zeichne einen Weg durch alle Felder, nach oben, unten, links oder rechts, und berühre die "
              "Zahlen der Reihe nach: 1, 2, 3... Felder mit einem Kreuz sind gesperrt."},
    "help_black_hidden": {
        "en": "A ? tile hides a number: it always counts as the next number in line. Pass it when that "
              "number is due and carry on from there.",
        "kr": "? 타일에는 숫자가 숨어 있어요. 언제나 다음 차례의 숫자로 치니, 그 숫자를 지날 때가 되면 "
              "지나가세요.",
        "ja": "「?」のマスには数字が隠れています。いつも次の順番の数字として数えるので、その数字の番が来たら"
              "通りましょう。",
        "zh": "“?”格子里藏着一个数字，它总是算作下一个数字。轮到这个数字时经过它，再继续前进。",
        "es": "Una casilla con ? esconde un número: siempre cuenta como el siguiente. Pasa por ella cuando le "
              "toque a ese número y sigue desde ahí.",
        "pt": "Uma casa com ? esconde um número: ela sempre conta como o próximo da sequência. Passe por ela "
              "quando chegar a vez desse número e continue dali.",
        "fr": "Une case « ? » cache un nombre : elle compte toujours comme le nombre suivant. Passe par elle "
              "quand vient son tour, puis continue.",
        "de": "Ein ?-Feld verbirgt eine Zahl: Es zählt immer als die nächste Zahl der Reihe. Betritt es, "
              "wenn diese Zahl dran ist, und mach von dort weiter."},
    "help_black_arrow": {
        "en": "An arrow tile decides where the path goes next: leave it in the direction it points.",
        "kr": "화살표 타일에서는 화살표가 가리키는 방향으로만 나갈 수 있어요.",
        "ja": "矢印のマスからは、矢印の向きにしか進めません。",
        "zh": "箭头格子决定路线的下一步：只能沿箭头的方向离开。",
        "es": "Una casilla con flecha decide hacia dónde sigue el camino: sal de ella en la dirección que "
              "indica.",
        "pt": "Uma casa com seta decide para onde o caminho segue: saia dela na direção que a seta aponta.",
        "fr": "Une case fléchée décide de la suite du chemin : quitte-la dans le sens de la flèche.",
        "de": "Ein Pfeilfeld bestimmt, wohin der Weg weitergeht: Verlass es in Pfeilrichtung."},
    "help_numberlink_default": {
        "en": "Join every tile in one path whose numbers repeat in order, like 1, 2, 3, 1, 2, 3... "
              "Diagonal steps are allowed, but they may not cross your path.",
        "kr": "숫자가 1, 2, 3, 1, 2, 3... 처럼 순서대로 되풀이되도록 모든 타일을 한 길로 이으세요. "
              "대각선으로도 갈 수 있지만, 이미 그린 길을 가로지를 수는 없어요.",
        "ja": "数字が1、2、3、1、2、3…と順にくり返すように、すべてのマスを1本のルートでつなぎましょう。"
              "斜めにも進めますが、ルートを横切ることはできません。",
        "zh": "用一条路线连起所有格子，让数字按1、2、3、1、2、3……的顺序循环。可以斜着走，但不能穿过自己的路线。",
        "es": "Une todas las casillas con un solo camino cuyos números se repitan en orden: 1, 2, 3, 1, 2, "
              "3... Puedes moverte en diagonal, pero sin cruzar tu camino.",
        "pt": "Ligue todas as casas com um único caminho em que os números se repitam em ordem: 1, 2, 3, 1, "
              "2, 3... Vale andar na diagonal, mas sem cruzar o seu caminho.",
        "fr": "Relie toutes les cases par un seul chemin dont les nombres se suivent en boucle : 1, 2, 3, 1, "
              "2, 3... Les pas en diagonale sont permis, sans croiser ton chemin.",
        "de": "Verbinde alle Felder mit einem Weg, auf dem sich die Zahlen der Reihe nach wiederholen: 1, 2, "
              "3, 1, 2, 3... Diagonale Schritte sind erlaubt, dürfen deinen Weg aber nicht kreuzen."},
    "help_numberlink_onelink": {
        "en": "Tiles shrink away once the path leaves them. Keep the order of the numbers in mind and "
              "cover every tile.",
        "kr": "길이 지나간 타일은 작아져 사라져요. 숫자의 순서를 기억하며 모든 타일을 이어 보세요.",
        "ja": "ルートが通ったマスは小さくなって消えます。数字の順番を覚えて、すべてのマスを通りましょう。",
        "zh": "路线离开后，格子会缩小消失。记住数字的顺序，走遍所有格子。",
        "es": "Las casillas se encogen y desaparecen cuando el camino sale de ellas. Recuerda el orden de los "
              "números y pasa por todas.",
        "pt": "As casas encolhem e somem quando o caminho sai delas. Guarde a ordem dos números na memória "
              "e passe por todas.",
        "fr": "Les cases rétrécissent et disparaissent dès que le chemin les quitte. Retiens l'ordre des "
              "nombres et passe par toutes les cases.",
        "de": "Felder schrumpfen und verschwinden, sobald der Weg sie verlässt. Merk dir die Reihenfolge "
              "der Zahlen und betritt jedes Feld."},
    "help_numberlink_hidden": {
        "en": "The even numbers are hidden behind ? tiles. Work them out from the order and keep the "
              "path going.",
        "kr": "짝수는 ? 타일 뒤에 숨어 있어요. 숫자의 순서로 짐작하며 길을 이어 가세요.",
        "ja": "偶数は「?」のマスに隠れています。順番から数字を考えて、ルートをつなげましょう。",
        "zh": "偶数藏在“?”格子后面。根据顺序推算出它们，把路线继续画下去。",
        "es": "Los números pares se esconden tras casillas con ?. Dedúcelos por el orden y sigue el camino.",
        "pt": "Os números pares ficam escondidos em casas com ?. Descubra quais são pela ordem e siga o "
              "caminho.",
        "fr": "Les nombres pairs se cachent derrière des cases « ? ». Devine-les grâce à l'ordre et poursuis "
              "ton chemin.",
        "de": "Die geraden Zahlen verstecken sich hinter ?-Feldern. Erschließ sie aus der Reihenfolge und "
              "zieh den Weg weiter."},
    "help_varavave_default": {
        "en": "Start on any tile and draw one path that covers every tile, stepping up, down, left or right.",
        "kr": "아무 타일에서나 시작해 위아래, 좌우로 움직이며 모든 타일을 지나는 길을 그리세요.",
        "ja": "好きなマスから始めて、上下左右に進み、すべてのマスを通るルートを1本描きましょう。",
        "zh": "从任意格子出发，上下左右移动，画出一条经过所有格子的路线。",
        "es": "Empieza en cualquier casilla y traza un camino que pase por todas, hacia arriba, abajo o a "
              "los lados.",
        "pt": "Comece em qualquer casa e trace um caminho que passe por todas, para cima, para baixo ou "
              "para os lados.",
        "fr": "Commence sur n'importe quelle case et trace un chemin qui passe par toutes, vers le haut, le "
              "bas ou les côtés.",
        "de": "Beginne auf einem beliebigen Feld und zeichne einen Weg durch alle Felder, nach oben, unten, "
              "links oder rechts."},
    "help_varavave_collapse": {
        "en": "A tile's border says how often to cross it: orange once, pink twice, blue three~times, green "
              "four. Each visit lights a dot and tints the middle; once it matches the border, the tile is "
              "done. You can't step straight back onto the tile you just left.",
        "kr": "타일 테두리의 색은 지나야 할 횟수예요. 주황은 한~번, 분홍은 두~번, 파랑은 세~번, 초록은 네~번이에요. "
              "지날 때마다 점이 하나씩 밝아지고 가운데 색이 바뀌어요. 가운데가 테두리와 같은 색이 되면 끝난 "
              "타일이에요. 방금 지나온 타일로 바로 되돌아갈 수는 없어요.",
        "ja": "マスの枠の色は通る回数です。オレンジは1回、ピンクは2回、青は3回、緑は4回。通るたびに点が1つ"
              "光り、中の色が変わります。中が枠と同じ色になればそのマスは完了です。出たばかりのマスへすぐに"
              "戻ることはできません。",
        "zh": "格子边框的颜色表示要经过的次数：橙色1次，粉色2次，蓝色3次，绿色4次。每经过一次，就亮起一个"
              "圆点，中间的颜色也随之改变；中间与边框同色时，这个格子就完成了。不能直接退回刚离开的格子。",
        "es": "El borde indica cuántas veces pasar por la casilla: naranja, una~vez; rosa, dos~veces; azul, "
              "tres~veces; verde, cuatro. Cada paso enciende un punto y tiñe el centro; si iguala al borde, "
              "está lista. No puedes volver directo a la casilla que acabas de dejar.",
        "pt": "A borda diz quantas vezes passar pela casa: laranja, uma~vez; rosa, duas~vezes; azul, "
              "três~vezes; verde, quatro. Cada passagem acende um ponto e tinge o centro; da cor da borda, a "
              "casa está pronta. Não dá para voltar direto à casa que acabou de deixar.",
        "fr": "Le bord dit combien de fois traverser la case : orange une~fois, rose deux~fois, bleu "
              "trois~fois, vert quatre. Chaque passage allume un point et teinte le centre ; de la couleur du "
              "bord, la case est finie. Pas de retour direct sur la case que tu viens de quitter.",
        "de": "Die Randfarbe sagt, wie oft du ein Feld betrittst: Orange einmal, Pink zweimal, Blau "
              "dreimal, Grün viermal. Jeder Besuch füllt einen Punkt und färbt die Mitte; passt sie zum "
              "Rand, ist das Feld fertig. Nicht direkt auf das eben verlassene Feld zurück."},
}


def french_spacing(text):
    # A no-break space before the high marks and inside guillemets, as French sets them.
    text = re.sub(r" ([?!:;»])", "\u00a0\\1", text)
    return text.replace("« ", "«\u00a0")


def localised(code, text):
    text = text.replace("~", "\u00a0")
    return french_spacing(text) if code == "fr" else text


def plist(code):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
        "  <key>text_font</key>",
        "  <string>%s</string>" % escape(FONTS.get(code, LATIN_FONT)),
        "  <key>language_tag</key>",
        "  <string>%s</string>" % TAGS[code],
    ]
    for key, texts in TEXTS.items():
        if code not in texts:
            raise SystemExit("make_locales.py: text %s has no %s version" % (key, code))
        lines.append("  <key>%s</key>" % escape(key))
        lines.append("  <string>%s</string>" % escape(localised(code, texts[code])))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def all_texts(code):
    # Every text of a language as the game shows it, for the font subsets and their check; the
    # spoken texts go to a screen reader and are never drawn.
    return [localised(code, texts[code]) for key, texts in TEXTS.items() if not key.startswith("spoken_")]


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for code in LANGUAGES:
        with open(os.path.join(out_dir, code + ".xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(plist(code))
    print("locales %s, %d keys each" % (" ".join(c + ".xml" for c in LANGUAGES), len(TEXTS) + 2))


if __name__ == "__main__":
    main()
